/*
 * Formats vectors through snprintf into a fixed stack buffer, so text too long for it is cut off.
 */
#include "fracture/geometry/vector_text.h"

#include <cstdio>

std::string VectorText(glm::vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", double(v.x), double(v.y));
    return text;
}

std::string VectorText(glm::vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}

#pragma once
// Text form of vectors in the fracture library's diagnostic strings:
// "(x, y, z)" with two decimals, as the game's log prints vectors.

#include <string>

#include <glm/glm.hpp>

std::string VectorText(glm::vec2 v);
std::string VectorText(glm::vec3 v);

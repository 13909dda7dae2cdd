/*
 * Formats a quad's triangle and vertex numbers as one line of text.
 */
#include "fracture/geometry/quad.h"

std::string Quad::ToString() const {
    return "T" + std::to_string(t1) + "/T" + std::to_string(t2) + " (V" + std::to_string(q1) +
           ",V" + std::to_string(q2) + ",V" + std::to_string(q3) + ",V" + std::to_string(q4) + ")";
}

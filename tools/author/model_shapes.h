#pragma once
// The faces of each primitive shape in its own space. Every face is a planar
// polygon whose points turn so that (b - a) × (c - a) points out of the solid
// (the engine's front faces), and every shape is a closed surface: neighbouring
// faces share their edge points exactly.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/author/model_description.h"

namespace author {

struct ShapeFace {
    std::vector<glm::vec3> points;
    int segment = -1;  // side segment (extrude edge, lathe band) or -1
};

namespace ModelShapes {

/// The faces of a shape whose parameters are valid (see CheckShape).
std::vector<ShapeFace> Faces(const Shape& shape);

/// Empty when the shape can be built; else "field: what is wrong".
std::string Check(const Shape& shape);

/// The closed (r, y) outline a lathe turns: the profile, closed along the axis
/// unless it is a loop. Ends off the axis get a point on the axis.
std::vector<glm::vec2> LatheOutline(const LatheShape& lathe);

}  // namespace ModelShapes
}  // namespace author

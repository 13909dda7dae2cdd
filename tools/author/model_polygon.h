#pragma once
// Planar polygon helpers of the model builder: checks on authored 2D outlines
// and triangulation of (possibly concave) faces by ear clipping.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace author::ModelPolygon {

/// The Newell normal of a planar polygon in space: its direction is the side from
/// which the points turn counter-clockwise, its length twice the area.
glm::vec3 NewellNormal(const std::vector<glm::vec3>& points);

/// Twice the signed area: positive when the points run counter-clockwise (x right, y up).
float DoubleSignedArea(const std::vector<glm::vec2>& points);

/// Empty when the outline is a simple polygon with an area: at least three points,
/// no point repeated, no two edges crossing or touching. Else what is wrong.
std::string CheckSimple(const std::vector<glm::vec2>& points);

/// Triangles (index triples) covering a simple polygon, wound the same way as the
/// polygon. Degenerate outlines still get a fan so no face is ever lost.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& points);

/// The same for a planar face in space with the given normal: the triangles turn
/// the same way around the normal as the face's points.
std::vector<uint32_t> TriangulateFace(const std::vector<glm::vec3>& points,
                                      const glm::vec3& normal);

}  // namespace author::ModelPolygon

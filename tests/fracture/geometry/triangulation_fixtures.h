#pragma once
// Point sets for the cap triangulation tests: 2D points placed in the z = 0
// plane with normal +z. The first plane axis runs from point 1 to point 0; when
// that is +x, the plane coordinates are (x, -y) up to the normalisation.

#include <vector>

#include <glm/glm.hpp>

#include "fracture/geometry/mesh_vertex.h"

inline constexpr glm::vec3 PLANE_NORMAL{0.0f, 0.0f, 1.0f};

inline std::vector<MeshVertex> PlanePoints(std::initializer_list<glm::vec2> points) {
    std::vector<MeshVertex> vertices;
    for (glm::vec2 p : points) vertices.emplace_back(glm::vec3(p, 0.0f));
    return vertices;
}

/// Signed area of triangle (a, b, c) in plane coordinates: negative = clockwise.
template <class Triangulator>
float PlaneArea(const Triangulator& triangulator, int a, int b, int c) {
    const glm::vec2 pa = triangulator.Point(a).coords;
    const glm::vec2 ab = triangulator.Point(b).coords - pa;
    const glm::vec2 ac = triangulator.Point(c).coords - pa;
    return 0.5f * (ab.x * ac.y - ab.y * ac.x);
}

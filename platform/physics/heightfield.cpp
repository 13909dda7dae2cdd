/*
 * Builds a terrain surface from normalised samples and answers height, normal, closest point and
 * ball overlap queries on it. Height and Normal find the cell under a position through CellAt,
 * then pick one of the two flat triangles the cell is split into. ClosestPoint and
 * IntersectsSphere first settle what the height straight below can decide, and otherwise let
 * ClosestInReach test the triangles of nearby cells. Positions are in the field's own frame, and
 * ground below the surface counts as solid only within the field's footprint.
 */
#include "platform/physics/heightfield.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

/// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The tests go corner a, corner b, edge ab, corner c, edge ac, edge bc, and the face is what
    // remains, so each branch may rely on the earlier ones having failed.
    const Vector3 ab = b - a;
    const Vector3 ac = c - a;
    const Vector3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the quotient is the fraction along the edge.
    // With a = (0, 0, 0), b = (4, 0, 0), c = (0, 0, 4) and p = (1, 0, -2), d1 is 4 and d3 is -12,
    // giving 4 / 16 = 0.25 and the point (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // Here p projects into the face: va, vb and vc are in proportion to the weights of a, b and c,
    // and dividing by their sum gives the projection.
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

/// A grid coordinate held to [0, last]; not a number (a position gone NaN) reads as 0,
/// so no sample is ever read outside the grid.
float OnGrid(float coordinate, float last) {
    return coordinate >= 0.0f ? std::min(coordinate, last) : 0.0f;
}

}  // namespace

std::shared_ptr<const Heightfield> Heightfield::FromNormalized(int resolution, const Vector3& size,
                                                               const std::vector<float>& heights01) {
    auto field = std::make_shared<Heightfield>();
    field->resolution = resolution;
    field->size = size;
    field->heights.resize(heights01.size());
    // The range starts inverted so that the first sample sets both ends.
    field->minHeight = INFINITY;
    field->maxHeight = -INFINITY;
    for (size_t i = 0; i < heights01.size(); ++i) {
        const float height = heights01[i] * size.y;
        field->heights[i] = height;
        field->minHeight = std::min(field->minHeight, height);
        field->maxHeight = std::max(field->maxHeight, height);
    }
    return field;
}

float Heightfield::Height(float x, float z) const {
    const Cell cell = CellAt(x, z);
    if (cell.u + cell.v <= 1.0f) {
        return cell.h00 + cell.u * (cell.h10 - cell.h00) + cell.v * (cell.h01 - cell.h00);
    }
    return cell.h11 + (1.0f - cell.u) * (cell.h01 - cell.h11) + (1.0f - cell.v) * (cell.h10 - cell.h11);
}

Vector3 Heightfield::Normal(float x, float z) const {
    const Cell cell = CellAt(x, z);
    const bool lower = cell.u + cell.v <= 1.0f;
    const float slopeX = (lower ? cell.h10 - cell.h00 : cell.h11 - cell.h01) / CellWidth();
    const float slopeZ = (lower ? cell.h01 - cell.h00 : cell.h11 - cell.h10) / CellLength();
    return glm::normalize(Vector3(-slopeX, 1.0f, -slopeZ));
}

Heightfield::Cell Heightfield::CellAt(float x, float z) const {
    const float last = float(resolution - 1);
    const float gx = OnGrid(x / CellWidth(), last);
    const float gz = OnGrid(z / CellLength(), last);
    // The cell index stops one short of the last sample so that i + 1 exists. On the far edge of a
    // 5-sample side gx is 4, i is 3 and u becomes 1.
    const int i = std::min(int(gx), resolution - 2);
    const int j = std::min(int(gz), resolution - 2);
    return {gx - float(i), gz - float(j), Sample(i, j), Sample(i + 1, j), Sample(i, j + 1), Sample(i + 1, j + 1)};
}

Vector3 Heightfield::ClosestInReach(const Vector3& point, float reach, float& distance2) const {
    const float cw = CellWidth();
    const float cl = CellLength();
    const float last = float(resolution - 2);
    // Cell indices, both ends included. With cells 2 wide, point.x = 5 and reach = 1.5, the
    // quotients 1.75 and 3.25 select cells 1 to 3. A range wholly outside the field collapses to
    // the border cells.
    const int x0 = int(OnGrid(std::floor((point.x - reach) / cw), last));
    const int x1 = int(OnGrid(std::floor((point.x + reach) / cw), last));
    const int z0 = int(OnGrid(std::floor((point.z - reach) / cl), last));
    const int z1 = int(OnGrid(std::floor((point.z + reach) / cl), last));
    Vector3 best = point;
    distance2 = INFINITY;
    for (int j = z0; j <= z1; ++j) {
        for (int i = x0; i <= x1; ++i) {
            const Vector3 p00(float(i) * cw, Sample(i, j), float(j) * cl);
            const Vector3 p01(float(i) * cw, Sample(i, j + 1), float(j + 1) * cl);
            const Vector3 p10(float(i + 1) * cw, Sample(i + 1, j), float(j) * cl);
            const Vector3 p11(float(i + 1) * cw, Sample(i + 1, j + 1), float(j + 1) * cl);
            for (const Vector3& candidate :
                 {ClosestOnTriangle(point, p00, p01, p10), ClosestOnTriangle(point, p10, p01, p11)}) {
                const Vector3 d = candidate - point;
                const float d2 = glm::dot(d, d);
                if (d2 < distance2) {
                    distance2 = d2;
                    best = candidate;
                }
            }
        }
    }
    return best;
}

Vector3 Heightfield::ClosestPoint(const Vector3& point) const {
    const bool over = point.x >= 0.0f && point.x <= size.x && point.z >= 0.0f && point.z <= size.z;
    const float height = Height(point.x, point.z);
    if (over && point.y <= height) return point;
    // The surface point straight below (or at the nearest edge) bounds the search.
    const Vector3 edge(std::clamp(point.x, 0.0f, size.x), height, std::clamp(point.z, 0.0f, size.z));
    float distance2;
    // No closer surface point can lie outside this reach, since `edge` is itself on the surface at
    // that distance.
    return ClosestInReach(point, glm::length(edge - point), distance2);
}

bool Heightfield::IntersectsSphere(const Vector3& center, float radius) const {
    const bool over = center.x >= 0.0f && center.x <= size.x && center.z >= 0.0f && center.z <= size.z;
    // The surface point straight below is within the radius, or the centre is under the ground,
    // where the difference is negative.
    if (over && center.y - Height(center.x, center.z) <= radius) return true;
    if (!over && (center.x < -radius || center.z < -radius || center.x > size.x + radius ||
                  center.z > size.z + radius)) {
        return false;
    }
    // What is left may still touch a slope or a border from the side. Each surface point within
    // the radius lies in a searched cell, so a larger result means no contact.
    float distance2;
    ClosestInReach(center, radius, distance2);
    return distance2 <= radius * radius;
}

}  // namespace engine::physics_detail

#pragma once
// VertexPath: a Bézier path sampled into vertices evenly spaced along its
// length, in world space. Distances are world units from the first vertex.
// A closed path's last vertex repeats its first.

#include <vector>

#include "platform/math.h"

namespace engine {

/// What a distance beyond either end of the path means.
enum class EndOfPathInstruction {
    Loop,     // wraps around: past the end continues from the start
    Reverse,  // back and forth between the ends
    Stop,     // stays at the nearer end
};

class VertexPath {
public:
    VertexPath() = default;
    /// Samples the Bézier control points (local space, see bezier.h) placed by
    /// `localToWorld`, one vertex every `spacing` world units along the curve.
    VertexPath(const std::vector<Vector3>& controlPoints, bool closed, float spacing,
               const Matrix4& localToWorld);

    float Length() const { return _length; }
    bool IsClosed() const { return _closed; }
    int NumPoints() const { return int(_vertices.size()); }
    const Vector3& GetPoint(int index) const { return _vertices[size_t(index)]; }
    /// Distance along the path of each vertex.
    float GetDistance(int index) const { return _distances[size_t(index)]; }

    // [SECTION] Queries (world space); an empty path answers with its origin
    Vector3 GetPointAtDistance(float distance,
                               EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// The unit direction of travel (toward greater distances) at a distance.
    Vector3 GetDirectionAtDistance(float distance,
                                   EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Looking along the direction, world up as up.
    Quaternion GetRotationAtDistance(float distance,
                                     EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// The distance along the path of the path point nearest to `point`.
    float GetClosestDistanceAlongPath(const Vector3& point) const;
    Vector3 GetClosestPointOnPath(const Vector3& point) const;

private:
    /// The distance in [0, length] that `distance` stands for.
    float Resolve(float distance, EndOfPathInstruction end) const;
    /// The segment holding a resolved distance, and how far along it (0–1).
    int SegmentAt(float distance, float& fraction) const;
    void AddVertex(const Vector3& vertex);

    std::vector<Vector3> _vertices;
    std::vector<float> _distances;
    float _length = 0.0f;
    bool _closed = false;
    Vector3 _origin{0.0f};
};

}  // namespace engine

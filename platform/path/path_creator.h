#pragma once
// PathCreator: an authored cubic Bézier path on an object, and the evenly
// spaced vertex path sampled from it in world space.
//
//   const VertexPath& path = pathCreator->path();
//   transform().SetPosition(path.GetPointAtDistance(_distanceTravelled, EndOfPathInstruction::Loop));
//
// The control points are in the object's local space, so the path moves with
// its transform. The vertex path is rebuilt on the first read after any
// change of the points, the closed flag, the spacing or the transform.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/path/vertex_path.h"

namespace engine {

class PathCreator : public Component {
public:
    // [SECTION] Authored
    /// Local Bézier points: anchor, handle, handle, anchor, ... A closed path
    /// has two more handles leading from the last anchor back to the first.
    std::vector<Vector3> controlPoints;
    bool isClosed = false;
    /// World units between the vertices of the sampled path.
    float vertexSpacing = 0.1f;

    /// Reports authored points that do not make whole segments, and a spacing
    /// that cannot be used.
    void Awake() override;

    // [SECTION] Control points (local space)
    int NumPoints() const { return int(controlPoints.size()); }
    Vector3 GetPoint(int index) const;
    /// Moves one point; the vertex path follows.
    void SetPoint(int index, const Vector3& localPosition);
    int NumSegments() const;

    // [SECTION] Path space
    Vector3 LocalToWorld(const Vector3& localPoint) const;
    Vector3 WorldToLocal(const Vector3& worldPoint) const;

    // [SECTION] The sampled path (world space)
    /// Valid until the next change of the path; read it again rather than keep it.
    const VertexPath& path() const;

private:
    bool IsBuiltFrom(uint64_t transformVersion) const;

    mutable VertexPath _path;
    mutable bool _built = false;
    mutable std::vector<Vector3> _builtPoints;  // what _path was sampled from
    mutable bool _builtClosed = false;
    mutable float _builtSpacing = 0.0f;
    mutable uint64_t _builtTransformVersion = 0;
};

}  // namespace engine

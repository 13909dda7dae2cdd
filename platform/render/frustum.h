#pragma once
// Planes of a view volume and the box test the renderer culls with.

#include <array>

#include "platform/bounds.h"
#include "platform/math.h"

namespace engine {

/// The points p with dot(normal, p) + distance = 0; the normal is unit length.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    /// Signed distance, positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const {
        return glm::dot(normal, point) + distance;
    }
};

/// Left, right, bottom, top, near, far; every normal points into the volume.
using FrustumPlanes = std::array<Plane, 6>;

/// The six planes of the volume a view-projection matrix (GL clip space) maps to the unit cube.
FrustumPlanes CalculateFrustumPlanes(const Matrix4& viewProjection);
/// False only when the box lies wholly outside one of the planes (conservative:
/// some boxes near the corners pass although they are outside).
bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

}  // namespace engine

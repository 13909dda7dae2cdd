/*
 * Converts vectors, quaternions and rigid poses between GLM and Bullet, and composes and inverts
 * poses.
 */
#pragma once
// Conversions between the engine's GLM types and Bullet's (module-internal).

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 ToGlm(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
// Bullet's constructor takes w last and GLM's takes it first. Swapping them would still compile
// but give a different rotation.
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion ToGlm(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

/// A rigid pose (no scale): what bodies and shapes are placed with.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    Vector3 TransformPoint(const Vector3& p) const { return position + rotation * p; }
    Vector3 InverseTransformPoint(const Vector3& p) const {
        // Undoes TransformPoint in reverse order: the offset comes off before the rotation.
        return glm::inverse(rotation) * (p - position);
    }
    Pose operator*(const Pose& local) const {
        // Expresses a pose given in this pose's space in the outer space. Normalizing stops
        // rounding errors from building up over chained products.
        return {TransformPoint(local.position), glm::normalize(rotation * local.rotation)};
    }
    Pose Inverse() const {
        const Quaternion inverse = glm::inverse(rotation);
        // The offset has to be turned as well, because the inverse applies its rotation first.
        return {inverse * -position, inverse};
    }
    btTransform ToBt() const { return physics_detail::ToBt(position, rotation); }
    static Pose FromBt(const btTransform& t) { return {ToGlm(t.getOrigin()), ToGlm(t.getRotation())}; }
};

}  // namespace engine::physics_detail

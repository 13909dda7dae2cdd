#pragma once
// Transform: the position, rotation and scale of a GameObject relative to its
// parent, and the parent/children links of the scene tree. Every GameObject
// has exactly one, owned by the object (it is not a component).
//
// World values are cached and recomputed lazily when the transform or any
// ancestor changed. Euler angles are degrees (order Z, X, Y), read back in [0, 360).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    // [SECTION] Local pose (relative to the parent)
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // [SECTION] World pose
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    /// World scale as the product of the local scales (no skew).
    Vector3 LossyScale() const;
    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    // [SECTION] Axes and conversions
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;
    /// Turns the transform so that its forward axis points along `direction`.
    void SetForward(const Vector3& direction);
    void SetUp(const Vector3& direction);
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 TransformVector(const Vector3& localVector) const;  // rotation and scale

    // [SECTION] Motion helpers
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up);

    // [SECTION] Hierarchy
    Transform* Parent() const { return _parent; }
    /// Re-parents (null: to the scene root). With worldPositionStays the world
    /// pose is kept, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    /// The descendant at a slash-separated path of child names ("Gun/Barrel"), or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Bumped whenever the world pose of this transform changes (its own write
    /// or an ancestor's), so the physics can tell when to teleport a body.
    uint64_t Version() const { return _version; }

private:
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;
    /// The world pose from the local one, the parent's being up to date.
    void ComputeWorld() const;
    void DetachFromParent();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};

    mutable bool _dirty = true;
    mutable Matrix4 _localToWorld{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _worldScale{1.0f};
    uint64_t _version = 0;
};

}  // namespace engine

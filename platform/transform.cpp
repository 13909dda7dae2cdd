/*
 * Computes world poses from local ones on demand and keeps the parent and child links of the scene
 * tree. Writes store local values and end in MarkDirty, which flags the whole subtree; world
 * setters first convert into the parent's space. Reads of world values go through UpdateWorld,
 * which recomputes the dirty ancestors from the top and caches the results. This rests on one
 * rule: everything below a dirty transform is dirty too, so a change to a local value or a parent
 * must be followed by MarkDirty. The static work lists are shared by all transforms, which ties
 * this code to one thread.
 */
#include "platform/transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace engine {

// [SECTION] Local pose

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // The matrix conversion and the rotation products expect a unit quaternion.
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

Vector3 Transform::LocalEulerAngles() const { return Quat::ToEuler(_localRotation); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    // One call for both values, so the subtree is walked once and Version moves by one.
    MarkDirty();
}

// [SECTION] World pose

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    if (_parent && _parent->_dirty) {
        // Dirty ancestors first, from the top, by a list rather than by
        // recursion: a hierarchy may nest deeper than the call stack reaches.
        static std::vector<const Transform*> chain;  // kept between calls: no allocation
        chain.clear();
        // The walk can stop at the first clean ancestor, as everything above it is clean too. For
        // A over B over this one, the list holds B, A and is computed in reverse.
        for (const Transform* t = _parent; t && t->_dirty; t = t->_parent) chain.push_back(t);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ComputeWorld();
    }
    ComputeWorld();
}

void Transform::ComputeWorld() const {
    // Scale applies first, then rotation, then translation: with position (1, 0, 0), no rotation
    // and scale 2, the local point (1, 0, 0) lands at (3, 0, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    local = glm::scale(local, _localScale);
    if (_parent) {
        _localToWorld = _parent->_localToWorld * local;
        // Normalising again keeps rounding errors from building up down a deep hierarchy.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _dirty = false;
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(_localToWorld[3]);
}

void Transform::SetPosition(const Vector3& position) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

Vector3 Transform::EulerAngles() const { return Quat::ToEuler(Rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (_parent) {
        SetLocalPositionAndRotation(_parent->InverseTransformPoint(position),
                                    glm::inverse(_parent->Rotation()) * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return _worldScale;
}

// Returns the cache itself: a later recompute changes the matrix behind a kept reference.
const Matrix4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _localToWorld;
}

// Not cached: each call inverts the matrix again.
Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// [SECTION] Axes and conversions

Vector3 Transform::Forward() const { return Rotation() * Vec3::forward; }
Vector3 Transform::Up() const { return Rotation() * Vec3::up; }
Vector3 Transform::Right() const { return Rotation() * Vec3::right; }

void Transform::SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quat::FromToRotation(Vec3::up, direction));
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    // The fourth component 1 lets the translation take part; the 0 in TransformVector leaves it
    // out.
    return Vector3(LocalToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(WorldToLocalMatrix() * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return Rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    return Vector3(LocalToWorldMatrix() * Vector4(localVector, 0.0f));
}

// [SECTION] Motion helpers

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // Self turns the offset but does not scale it, so (0, 0, 1) moves one world unit even under a
    // scale of 2.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion delta = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A factor on the right turns about the transform's own axes, one on the left about the
        // world's.
        SetLocalRotation(_localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion delta = Quat::AngleAxis(degrees, axis);
    // Both arguments are worked out from the old pose before anything is written. From (3, 0, 0),
    // 180 degrees about the up axis through (1, 0, 0) leads to (-1, 0, 0).
    SetPositionAndRotation(point + delta * (Position() - point), delta * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - Position();
    // Within about a millionth of a unit there is no usable direction, so the rotation stays.
    if (Vec3::SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.Position(), worldUp);
}

// [SECTION] Hierarchy

void Transform::MarkDirty() {
    // The whole subtree: every version moves on (descendants of a dirty
    // transform are dirty already, but their versions must still change).
    ++_version;
    _dirty = true;
    if (_children.empty()) return;
    static std::vector<Transform*> pending;  // kept, so a moving parent allocates nothing
    pending.assign(_children.begin(), _children.end());
    // A stack instead of recursion, again because of deep hierarchies.
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        ++t->_version;
        t->_dirty = true;
        pending.insert(pending.end(), t->_children.begin(), t->_children.end());
    }
}

// Leaves the transform in neither a parent's list nor the scene's roots, so a caller that keeps it
// must link it again, as SetParent does.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        _owner.GetScene().RemoveRoot(_owner);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    assert(!parent || &parent->gameObject().GetScene() == &_owner.GetScene());
    // IsChildOf is true for the transform itself, so this also rules out being its own parent. In
    // a loop the walks along the tree would not end.
    assert(!parent || !parent->IsChildOf(*this));
    // Read before the links change; afterwards these calls would answer for the new parent.
    const bool wasActive = _owner.ActiveInHierarchy();
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        _owner.GetScene().AddRoot(_owner);
    }
    if (worldPositionStays) {
        const Vector3 parentScale = parent ? parent->LossyScale() : Vec3::one;
        // World scale 4 under a parent scale of 2 gives local 2. A parent scale of 0 cannot be
        // divided out, so that component takes the world value.
        _localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z};
        MarkDirty();
        SetPositionAndRotation(position, rotation);
    } else {
        // The local values stand, but the new parent gives them another world pose.
        MarkDirty();
    }
    _owner.RefreshActiveInHierarchy();
    _owner.OnHierarchyActivationChanged(wasActive);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(_children.size()) ? _children[size_t(index)] : nullptr;
}

// Goes down one level per name and takes the first child that matches, without going back: if two
// children are called Gun, the second is not searched. An empty path gives the transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children) {
            if (child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        // Without a slash, npos + 1 would wrap to 0 and search for the same name again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _owner.GetScene().RootTransforms();
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _owner.GetScene().MutableRootTransforms();
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, when the size is the end position: of three siblings two remain,
    // so index 5 becomes 2.
    index = std::clamp(index, 0, int(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// The clamp turns this large index into the end position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace engine

/*
 * Connects a collider component to its record in the physics world. OnEnable receives the record,
 * and OnDisable or the destructor gives it back. Setters store a value and have the record
 * reattached, while shape queries go through Ready, which flushes the world before the geometry is
 * read.
 */
#include "platform/physics/collider.h"

#include "platform/game_object.h"
#include "platform/physics/physics_world_internal.h"
#include "platform/physics/rigidbody.h"

namespace engine {

using physics_detail::ColliderState;

namespace physics_detail {
// Access is a friend of Collider, which lets physics code reach the private record and the
// protected BuildGeometry.
ColliderState* Access::State(const Collider& collider) { return collider._state.get(); }
ColliderGeometry Access::BuildGeometry(const Collider& collider, const Vector3& scale) {
    return collider.BuildGeometry(scale);
}
}  // namespace physics_detail

namespace {

/// The collider's record with its shape built, or null while it is out of the world.
ColliderState* Ready(ColliderState* state) {
    if (!state || !state->world) return nullptr;
    // Flushing first lets a query made right after a setter see the changed shape.
    state->world->Flush();
    return state;
}

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Ownership of the record moves to the world, which then decides when it is freed.
    if (_state && _state->world) _state->world->RemoveCollider(std::move(_state));
}

void Collider::OnEnable() {
    if (auto* world = physics_detail::WorldState::Current()) _state = world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_state && _state->world) _state->world->RemoveCollider(std::move(_state));
    // Frees a record that no longer has a world and so was not moved out above.
    _state.reset();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // False, unlike in ShapeChanged, because the trigger flag is not part of the geometry.
    if (_state && _state->world) _state->world->Reattach(*_state, false);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    if (_state && _state->world) _state->world->Reattach(*_state, false);
}

void Collider::ShapeChanged() {
    if (_state && _state->world) _state->world->Reattach(*_state, true);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // In the world the record decides, and no body means static; outside it the hierarchy is
    // searched instead.
    if (_state && _state->world) return _state->body ? &_state->body->rigidbody : nullptr;
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::GetBounds() const {
    const ColliderState* state = Ready(_state.get());
    if (!state) return Bounds{transform().Position(), Vector3(0.0f)};
    return state->geometry.WorldBounds(state->world->ShapePose(*state));
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const ColliderState* state = Ready(_state.get());
    if (!state || state->geometry.Empty()) return position;
    const physics_detail::Pose pose = state->world->ShapePose(*state);
    // The geometry already includes the scale and the pose is rigid, so the nearest point in shape
    // space is also the nearest in the world.
    return pose.TransformPoint(state->geometry.ClosestPoint(pose.InverseTransformPoint(position)));
}

}  // namespace engine

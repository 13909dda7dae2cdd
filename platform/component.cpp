/*
 * Connects a component to the object, scene and engine it lives in; `_gameObject` must be set
 * before anything here that reads it.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/reflection.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The new flag is already stored, so a component that is not awoken or sits on an inactive
    // object only remembers it; the scene is told when the change takes effect at once.
    if (!_awoken || _destroyed || !_gameObject->ActiveInHierarchy()) return;
    Scene& scene = _gameObject->GetScene();
    if (enabled) {
        scene.EnableComponent(*this);
    } else {
        scene.DisableComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject->ActiveInHierarchy();
}

std::string_view Component::TypeName() const { return TypeRegistry::NameOf(_typeIndex); }

bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

RoutineId Component::StartRoutine(Routine routine) {
    if (_destroyed || !_gameObject->ActiveInHierarchy()) return 0;  // as on an inactive object
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    // Stopping does nothing when there is no current engine, so it can be called while the engine
    // is being torn down.
    if (Engine* engine = Engine::TryCurrent()) engine->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::TryCurrent()) engine->Routines().StopAll(*this);
}

}  // namespace engine

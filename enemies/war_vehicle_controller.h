#pragma once
// WarVehicleController: a handle on an armoured vehicle's visible model
// through which the target indicators see it: its renderer (is it on screen),
// its destructible (is it alive) and its firing spot.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class MeshRenderer;
}
class DestructibleController;
class TargetToKill;

class WarVehicleController : public engine::Component {
public:
    void Awake() override;

    engine::MeshRenderer* GetRenderer() const;
    DestructibleController* GetDestructibleController() const;
    /// The stepIndex of the vehicle's target marker; 0 (no spot) without one.
    int32_t GetStepIndex() const;

private:
    engine::Ref<engine::MeshRenderer> _renderer;                  // on the same object
    engine::Ref<DestructibleController> _destructibleController;  // object or ancestors
    engine::Ref<TargetToKill> _targetToKill;                      // object or ancestors
};

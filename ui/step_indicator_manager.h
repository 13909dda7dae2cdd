#pragma once
// The in-game display's firing-spot strip: one marker per firing spot of the
// level, joined by lines (marker 1, line, marker 2, line, …), each ticked off
// when the truck leaves its cleared spot. The manager owns what it creates.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"

namespace engine {
class RectTransform;
}  // namespace engine
namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class StepIndicatorElement;

class StepIndicatorManager : public engine::Component {
public:
    /// Parent of the markers and lines; its width is set from the number of spots.
    engine::Ref<engine::RectTransform> stepIndicatorContainer;

    /// Finds the game manager; loads "Prefabs/UI/StepIndicator/line" and
    /// "Prefabs/UI/StepIndicator/stepIndicatorElement".
    void Awake() override;
    /// Builds the strip.
    void Start() override;

    /// Width 50 × spots + 50; the markers and lines as the container's children.
    void CreateStepIndicatorUI();
    /// Ticks off the spot numbered `stepIndex` (the truck, leaving a cleared
    /// spot); a number without a marker does nothing.
    void Validate(int32_t stepIndex);

    const std::vector<engine::Ref<StepIndicatorElement>>& GetStepIndicatorElements() const {
        return _stepIndicatorElements;
    }

private:
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
    engine::PrefabPtr _lineIndicatorPrefab;
    engine::PrefabPtr _stepIndicatorElementPrefab;
    std::vector<engine::Ref<StepIndicatorElement>> _stepIndicatorElements;  // in spot order
};

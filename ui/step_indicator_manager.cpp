/*
 * Builds a row of markers and joining lines from the level's `stepCount`, then ticks markers off
 * by number. Awake finds the game manager and loads the prefabs, Start builds the row, and
 * Validate searches the list filled there. Until Start has run, the list is empty and Validate
 * does nothing.
 */
#include "ui/step_indicator_manager.h"

#include "core/data_level.h"
#include "core/game_manager.h"
#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/step_indicator_element.h"
#include "ui/ui_tween.h"

using namespace engine;

RIDGEFIRE_COMPONENT(StepIndicatorManager, RF_FIELD(stepIndicatorContainer));

namespace {
constexpr float kWidthPerSpot = 50.0f;
}  // namespace

void StepIndicatorManager::Awake() {
    _gameManager = gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
    _lineIndicatorPrefab = Resources::Load<Prefab>("Prefabs/UI/StepIndicator/line");
    _stepIndicatorElementPrefab =
        Resources::Load<Prefab>("Prefabs/UI/StepIndicator/stepIndicatorElement");
}

void StepIndicatorManager::Start() {
    _stepIndicatorElements.clear();
    CreateStepIndicatorUI();
}

void StepIndicatorManager::CreateStepIndicatorUI() {
    auto* manager = _gameManager.Get();
    RectTransform* container = stepIndicatorContainer.Get();
    // The line prefab is not required here: without it the markers are still created, only
    // unjoined.
    if (!manager || !container || !_stepIndicatorElementPrefab) return;
    const int32_t count = manager->GetDataLevel().stepCount;
    // One width more than the spots themselves take: 4 spots give 50 × 4 + 50 = 250.
    UiTween::SetSize(*container, RectAxis::Horizontal,
                     kWidthPerSpot * float(count) + kWidthPerSpot);
    Transform* parent = &container->transform();
    for (int32_t i = 0; i < count; ++i) {
        Image* line = nullptr;
        // Created before its marker so that it comes first among the container's children. The
        // first marker gets none, so 4 spots have three lines.
        if (i > 0 && _lineIndicatorPrefab) {
            line = Instantiate(*_lineIndicatorPrefab, parent).GetComponent<Image>();
        }
        GameObject& created = Instantiate(*_stepIndicatorElementPrefab, parent);
        auto* marker = created.GetComponent<StepIndicatorElement>();
        // An instance without the component stays in the row but is not listed, so it cannot be
        // ticked off.
        if (!marker) continue;
        marker->index = i + 1;
        marker->line = line;
        _stepIndicatorElements.emplace_back(marker);
    }
}

void StepIndicatorManager::Validate(int32_t stepIndex) {
    for (const Ref<StepIndicatorElement>& element : _stepIndicatorElements) {
        StepIndicatorElement* marker = element.Get();
        // Compares the marker's own number, not its place in the list: numbers start at 1, and a
        // skipped instance leaves a gap.
        if (marker && marker->index == stepIndex) {
            marker->Validate();
            return;
        }
    }
}

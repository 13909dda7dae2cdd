/*
 * Runs the in-game screen: Show slides three elements into place, StartGame hands control to the
 * truck or the drone, and the warning box grows and shrinks by scale. Awake gathers the references
 * the other methods rely on, so it must run first. On ordinary levels the change to IN_GAME is
 * left to the truck; on bonus levels it happens here, after the camera move.
 */
#include "ui/in_game_controller.h"

#include <algorithm>
#include <string>

#include "core/data_level.h"
#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_database.h"
#include "core/player_controller.h"
#include "platform/reflection.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "platform/tween/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/settings_menu.h"
#include "ui/tutorial_controller.h"
#include "ui/ui_tween.h"
#include "weapons/drone_controller.h"
#include "weapons/fire_button_controller.h"
#include "weapons/truck_artillery_controller.h"

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

namespace Assets::Scripts::Controllers::UI {

RIDGEFIRE_COMPONENT_DERIVED(InGameController, MenuController, RF_FIELD(levelText),
                            RF_FIELD(levelContainer), RF_FIELD(messageDisclaimer),
                            RF_FIELD(remainingKills), RF_FIELD(stepIndicatorContainer),
                            RF_FIELD(fireButtonController));

namespace {

constexpr float kSlideSeconds = 0.5f;
constexpr float kShowStart = 0.15f;
constexpr float kHideStart = 0.5f;
constexpr float kCameraSeconds = 0.5f;
constexpr float kMessageSeconds = 0.5f;

// Anchors are fractions of the screen with y 1 at the top, so the label and the strip sit at the
// top centre and the counter in the top left corner. Show uses these both as targets and as its
// test for having arrived, so the two can't drift apart.
const Vector2 kLevelPlace{0.5f, 1.0f};
const Vector2 kStepsPlace{0.5f, 1.0f};
const Vector2 kRemainingPlace{0.0f, 1.0f};

void InsertAnchors(Sequence& sequence, float start, const Ref<RectTransform>& rect,
                   const Vector2& anchor) {
    if (RectTransform* target = rect.Get()) {
        // Insert takes an absolute start time, so a missing element leaves the timing of the
        // others unchanged.
        sequence.Insert(start, UiTween::Anchors(*target, anchor, kSlideSeconds));
    }
}

/// Both anchors of the element at `anchor` (a missing element counts as there).
bool AtAnchor(const Ref<RectTransform>& rect, const Vector2& anchor) {
    constexpr float kArrived = 1e-5f;  // of the screen: a hundredth of a pixel
    const RectTransform* target = rect.Get();
    if (!target) return true;
    const Vector2 offMin = glm::abs(target->anchorMin - anchor);
    const Vector2 offMax = glm::abs(target->anchorMax - anchor);
    // The largest of the four distances decides, so a single coordinate that is 0.001 off still
    // counts as not there. A tolerance is used because an animated float may not end on the exact
    // value.
    return std::max({offMin.x, offMin.y, offMax.x, offMax.y}) <= kArrived;
}

}  // namespace

void InGameController::Awake() {
    const Scene& scene = gameObject().GetScene();
    _gameManager = scene.FindObjectOfType<Global::GameManager>();
    _playerController = scene.FindObjectOfType<PlayerController>();
    // The true includes inactive objects, so a settings menu that starts hidden is found too.
    _settingsMenu = GetComponentInChildren<Settings::SettingsMenu>(true);
    if (Settings::SettingsMenu* settings = _settingsMenu.Get()) {
        if (Button* button = settings->GetComponent<Button>()) {
            button->onClick.AddListener([this] { OnSettings(); });
        }
        _settingsContainer = settings->GetComponent<RectTransform>();
    }
    _tutorialController = GetComponent<TutorialController>();
}

void InGameController::Start() {
    if (Text* label = levelText.Get()) {
        label->SetText("MISSION " + std::to_string(LevelDatabase::GetCurrentLevel()));
    }
}

void InGameController::Show(bool /*isAnimate*/) {
    // Every call: the display comes back after the states that hide every
    // screen (a spot change), and the slides head for their places again.
    if (GameObject* root = content.Get()) root->SetActive(true);
    // Each call's slide starts from wherever the last ones left the elements,
    // so they close in on their places over a second or so; once they are
    // there (within a hundredth of a pixel) a slide would move nothing, and
    // none is made.
    if (AtAnchor(levelContainer, kLevelPlace) && AtAnchor(stepIndicatorContainer, kStepsPlace) &&
        AtAnchor(remainingKills, kRemainingPlace)) {
        return;
    }
    // All three slides run side by side from 0.15 s to 0.65 s.
    Sequence sequence = Sequence::Create();
    InsertAnchors(sequence, kShowStart, levelContainer, kLevelPlace);
    InsertAnchors(sequence, kShowStart, stepIndicatorContainer, kStepsPlace);
    InsertAnchors(sequence, kShowStart, remainingKills, kRemainingPlace);
}

void InGameController::Hide(std::function<void()> onHide) {
    Sequence sequence = Sequence::Create();
    // An anchor of -0.5 lies half a screen beyond the left edge, and the counter's 2.0 a full
    // screen height above the top. The slides run from 0.5 s to 1 s.
    InsertAnchors(sequence, kHideStart, levelContainer, {-0.5f, 1.0f});
    InsertAnchors(sequence, kHideStart, stepIndicatorContainer, {-0.5f, 1.0f});
    InsertAnchors(sequence, kHideStart, remainingKills, {0.0f, 2.0f});
    // The base Hide waits for the slides to finish; called directly, it would not let them play
    // out. The caller's onHide travels along and is passed on to it.
    sequence.SetLink(this).OnComplete(
        [this, onHide = std::move(onHide)] { MenuController::Hide(onHide); });
}

// There are three ways into play. Without a player controller or a starting pose, IN_GAME is set
// at once and neither truck nor drone is started. An ordinary level goes to the truck, and
// everything else takes the bonus path, including a scene without a game manager.
void InGameController::StartGame() {
    if (TutorialController* tutorial = _tutorialController.Get()) tutorial->Show();
    PlayerController* player = _playerController.Get();
    Transform* pose = player ? player->initialCameraPosition.Get() : nullptr;
    if (!pose) {
        DataState::GameState = GameState::IN_GAME;
        return;
    }
    Global::GameManager* manager = _gameManager.Get();
    if (manager && !manager->GetDataLevel().isBonusLevel) {
        // The truck sets IN_GAME once its gun has unfolded.
        if (auto* truck = gameObject().GetScene().FindObjectOfType<TruckArtilleryController>()) {
            truck->OnGameStart();
        }
        return;
    }
    // Bonus level: the camera moves to the starting pose, then the drone starts.
    Camera* camera = Camera::main();
    // Shared by two cases: called directly when there is no camera to move, or at the end of the
    // camera move. The state is set first, so the drone's OnStart already sees IN_GAME.
    auto startDrone = [this] {
        DataState::GameState = GameState::IN_GAME;
        if (auto* drone = gameObject().GetScene().FindObjectOfType<DroneController>()) {
            drone->OnStart();
        }
    };
    if (!camera) {
        startDrone();
        return;
    }
    Transform& view = camera->transform();
    // Both tweens start at 0, so the camera moves and turns together for half a second. The values
    // are local, so the camera lands on the pose only if both have the same parent space.
    Sequence::Create()
        .Insert(0.0f, Tween::LocalMove(view, pose->LocalPosition(), kCameraSeconds))
        .Insert(0.0f, Tween::LocalRotate(view, pose->LocalEulerAngles(), kCameraSeconds))
        .SetLink(this)
        .OnComplete(startDrone);
}

void InGameController::DisplayWarningMessage(const std::string& text, float duration) {
    RectTransform* box = messageDisclaimer.Get();
    if (!box) return;
    if (Text* label = box->GetComponentInChildren<Text>()) label->SetText(text);
    Tween::Scale(box->transform(), 1.0f, kMessageSeconds)
        .SetLink(this)
        .OnComplete([this, duration] {
            // The wait starts after the box has grown in: a duration of 2 gives 0.5 s of growth, 2
            // s at full size and 0.5 s of shrinking. With 0 the box stays until HideWarningMessage
            // is called.
            if (duration != 0.0f) HideWarningMessage(duration);
        });
}

void InGameController::HideWarningMessage(float delay) {
    if (RectTransform* box = messageDisclaimer.Get()) {
        // Scaling to 0 leaves the object active, so a later DisplayWarningMessage can grow it
        // again.
        Tween::Scale(box->transform(), 0.0f, kMessageSeconds).SetDelay(delay);
    }
}

void InGameController::OnSettings() {
    if (Settings::SettingsMenu* settings = _settingsMenu.Get()) settings->ToggleMenu();
}

}  // namespace Assets::Scripts::Controllers::UI

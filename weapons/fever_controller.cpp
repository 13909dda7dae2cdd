/*
 * Keeps the fever gauge, whose value is stored nowhere but in the fill of progressBar, and the
 * on/off state that follows from it. AddFeverValue raises the gauge and turns the state on once it
 * is full; ResetFever empties it and turns the state off. Both finish in RefreshUI, which brings
 * icons, colours and the fire button into line with the state. The endless glow runs on the circle
 * and the breathing on the circle's parent, so the two scale animations do not write to the same
 * transform.
 */
#include "weapons/fever_controller.h"

#include "core/game_manager.h"
#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/scene.h"
#include "platform/tween/sequence.h"
#include "platform/ui/image.h"
#include "weapons/fire_button_controller.h"

RIDGEFIRE_COMPONENT(FeverController, RF_FIELD(fireImage), RF_FIELD(progressBar),
                    RF_FIELD(circleBackground));

namespace {

// The circle glows out and restarts, for the whole scene.
const engine::Color kGlowEndColor = engine::Colors::FromBytes(250, 160, 20, 50);
constexpr float kGlowSeconds = 1.5f;
constexpr float kGlowEndScale = 1.5f;
// While fever is on the circle shows at this colour and its parent breathes.
const engine::Color kFeverCircleColor = engine::Colors::FromBytes(250, 160, 20, 150);
// The parent's scale swings between these two values; one way takes kBreathSeconds, so a full
// breath lasts 0.9 s.
constexpr float kBreathStartScale = 1.1f;
constexpr float kBreathEndScale = 1.3f;
constexpr float kBreathSeconds = 0.45f;

// Animates an image's colour through a getter and a setter, with the four channels moving together
// as one Vector4.
engine::Tween ColorTo(engine::Image& image, const engine::Color& color, float duration) {
    engine::Image* target = &image;
    return engine::Tween::To(target,
                             std::function<engine::Vector4()>([target] { return target->color; }),
                             std::function<void(engine::Vector4)>(
                                 [target](engine::Vector4 value) { target->color = value; }),
                             color, duration);
}

}  // namespace

void FeverController::Awake() {
    _feverFireIcon = engine::Resources::Load<engine::Sprite>("Images/icon-fire-fever");
    _normalFireIcon = engine::Resources::Load<engine::Sprite>("Images/icon-fire");
    _gameManager = gameObject().GetScene().FindObjectOfType<Assets::Scripts::Global::GameManager>();
}

void FeverController::Start() {
    engine::Image* circle = circleBackground.Get();
    if (!circle) return;
    // Both tweens start at 0, so colour and scale change together and one loop lasts 1.5 s.
    // Restart jumps back to the starting look instead of fading back to it.
    engine::Sequence::Create()
        .Insert(0.0f, ColorTo(*circle, kGlowEndColor, kGlowSeconds))
        .Insert(0.0f, engine::Tween::Scale(circle->transform(), kGlowEndScale, kGlowSeconds))
        .SetLoops(-1, engine::LoopType::Restart);
}

void FeverController::AddFeverValue(float value) {
    engine::Image* gauge = progressBar.Get();
    if (!gauge) return;
    // The new fill decides the state: from 0.75, adding 0.25 reaches 1.0 and turns fever on, while
    // adding 0.125 gives 0.875 and leaves it off.
    gauge->SetFillAmount(gauge->fillAmount + value);
    if (gauge->fillAmount >= 1.0f) {
        _isEnable = true;
        if (engine::Image* circle = circleBackground.Get()) {
            circle->transform().SetLocalScale(engine::Vec3::one);
            circle->SetEnabled(true);
            circle->color = kFeverCircleColor;
            engine::Transform* breathing = circle->transform().Parent();
            // Targets destroyed while the gauge is full lead here again; the check keeps the
            // running breath from being restarted or doubled.
            if (breathing && !_breathingAnimation.IsActive()) {
                breathing->SetLocalScale(engine::Vector3(kBreathStartScale));
                _breathingAnimation =
                    engine::Tween::Scale(*breathing, kBreathEndScale, kBreathSeconds)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Yoyo);
            }
        }
    } else {
        _isEnable = false;
    }
    RefreshUI();
}

void FeverController::ResetFever() {
    // The endless tween has to stop before the scale is reset below, or its next step would
    // overwrite the reset.
    _breathingAnimation.Kill();
    _breathingAnimation = {};
    engine::Image* circle = circleBackground.Get();
    if (engine::Transform* breathing = circle ? circle->transform().Parent() : nullptr) {
        breathing->SetLocalScale(engine::Vec3::one);
    }
    if (engine::Image* gauge = progressBar.Get()) gauge->SetFillAmount(0.0f);
    _isEnable = false;
    RefreshUI();
}

void FeverController::RefreshUI() {
    engine::Image* gauge = progressBar.Get();
    engine::Image* fire = fireImage.Get();
    FireButtonController* fireButton = GetFireButton();
    if (_isEnable) {
        if (gauge) gauge->color = _feverColor;
        if (fire && _feverFireIcon) fire->SetSprite(_feverFireIcon);
        if (fireButton) fireButton->HideEmptyText();
    } else {
        if (gauge) gauge->color = _yellowColor;
        if (fire && _normalFireIcon) fire->SetSprite(_normalFireIcon);
        if (engine::Image* circle = circleBackground.Get()) circle->SetEnabled(false);
    }
    if (fireButton) fireButton->DisplayElementsUI(_isEnable);
}

FireButtonController* FeverController::GetFireButton() const {
    // Asked for on each refresh instead of being kept, so the result follows whatever button the
    // game manager currently gives.
    const Assets::Scripts::Global::GameManager* gameManager = _gameManager.Get();
    return gameManager ? gameManager->GetFireButtonController() : nullptr;
}

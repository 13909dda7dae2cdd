/*
 * Shows two kinds of world text with different lifetimes. DisplayText creates a new object per
 * call, which destroys itself when its sequence ends, so several can float at once. DisplayCombo
 * reuses one label and chains grow, wait and shrink, each step starting the next; the tween and
 * the routine are kept stoppable so that a new combo can cut the chain at any step.
 */
#include "ui/text_3d_manager.h"

#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/tween/sequence.h"
#include "platform/ui/text_mesh.h"

using namespace engine;

RIDGEFIRE_COMPONENT(Text3DManager, RF_FIELD(comboText));

namespace {

constexpr float kRiseDelay = 0.5f;
constexpr float kRiseHeight = 1.5f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.25f;
constexpr float kComboScale = 0.2f;
constexpr float kComboGrowSeconds = 0.25f;
constexpr float kComboShrinkSeconds = 0.15f;
const Vector3 kTextPosition{1.0f, 0.0f, 0.0f};

}  // namespace

void Text3DManager::Awake() {
    _textType1Prefab = Resources::Load<Prefab>(kTextTemplate);
}

void Text3DManager::DisplayText(const std::string& text, std::function<void()> onDestroy) {
    // Without the template nothing is shown and onDestroy is not called.
    if (!_textType1Prefab) return;
    GameObject& created =
        Instantiate(*_textType1Prefab, kTextPosition, transform().Rotation(), &transform());
    if (TextMesh* label = created.GetComponent<TextMesh>()) label->SetText(text);
    Transform& floating = created.transform();
    GameObject* object = &created;
    Sequence::Create()
        .AppendInterval(kRiseDelay)
        .Append(Tween::LocalMoveY(floating, kRiseHeight, kRiseSeconds).SetRelative())
        .Append(Tween::Scale(floating, 0.0f, kShrinkSeconds))
        .OnComplete([object, onDestroy = std::move(onDestroy)] {
            // The action runs before the object is destroyed, so the text still exists while it
            // executes.
            if (onDestroy) onDestroy();
            Destroy(object);
        });
}

void Text3DManager::DisplayCombo(int count, float duration, std::function<void()> onDestroy) {
    // A combo label waiting to be hidden is renewed: its wait (and action) end
    // here, and so does a grow or shrink still under way.
    StopAllRoutines();
    _comboTween.Kill();
    TextMesh* label = comboText.Get();
    if (!label) return;
    label->SetText("X" + std::to_string(count) + " COMBO");
    Transform* shown = &label->transform();
    // The growth starts from the scale the label has now, so a combo renewed halfway through a
    // shrink grows back from there.
    _comboTween = Tween::Scale(*shown, kComboScale, kComboGrowSeconds)
                      .SetLink(this)
                      .OnComplete([this, shown, duration, onDestroy = std::move(onDestroy)] {
                          // The wait begins only after the growth: with a duration of 1 s,
                          // onDestroy runs 0.25 + 1 + 0.15 = 1.4 s after the call.
                          StartRoutine(HideComboText(duration, [this, shown, onDestroy] {
                              _comboTween = Tween::Scale(*shown, 0.0f, kComboShrinkSeconds)
                                                .SetLink(this)
                                                .OnComplete(onDestroy);
                          }));
                      });
}

Routine Text3DManager::HideComboText(float duration, std::function<void()> onHide) {
    co_await Wait(duration);
    if (onHide) onHide();
}

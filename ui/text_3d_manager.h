#pragma once
// Short texts in the 3D world: a floating text that rises and shrinks away
// (1.25 s in all), and the combo label "X{0} COMBO", which a new combo renews.

#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/content/prefab.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/tween/tween.h"

namespace engine {
class TextMesh;
}  // namespace engine

class Text3DManager : public engine::Component {
public:
    /// The combo label.
    engine::Ref<engine::TextMesh> comboText;

    /// Loads the floating-text template "Prefabs/Texts/TextType1".
    void Awake() override;

    /// A floating text at (1, 0, 0); `onDestroy` (may be empty) runs as it goes.
    void DisplayText(const std::string& text, std::function<void()> onDestroy);
    /// "X{0} COMBO": grows in 0.25 s, stays `duration` s, shrinks in 0.15 s, then
    /// `onDestroy`. A new combo before then renews it (the earlier action never runs).
    void DisplayCombo(int count, float duration, std::function<void()> onDestroy);
    /// Waits `duration` seconds of game time, then runs `onHide`.
    engine::Routine HideComboText(float duration, std::function<void()> onHide);

    static constexpr const char* kTextTemplate = "Prefabs/Texts/TextType1";

private:
    engine::PrefabPtr _textType1Prefab;
    engine::Tween _comboTween;      // the combo label's grow or shrink under way
};

/*
 * Checks the timing of two kinds of text in the world: a single combo label that is reused, and
 * floating texts that are created for each call and removed afterwards. Both report their end
 * through a callback, which the tests count. The fixture builds the manager with the combo label
 * as its one child, scaled to zero and so invisible at the start.
 */
#include "ui/text_3d_manager.h"

#include <gtest/gtest.h>

#include "platform/transform.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class Text3DTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine::Scene::BuildScope building(Scene());
        GameObject& root = Scene().CreateObject("Texts");
        _manager = root.AddComponent<Text3DManager>();
        GameObject& combo = Scene().CreateObject("Combo", &root.transform());
        combo.transform().SetLocalScale(Vector3(0.0f));
        _manager->comboText = combo.AddComponent<TextMesh>();
    }
    float ComboScale() { return _manager->comboText->transform().LocalScale().x; }

    Text3DManager* _manager = nullptr;
};

TEST_F(Text3DTest, ANewComboRenewsTheLabelAndItsWait) {
    int first = 0, second = 0;
    _manager->DisplayCombo(3, 1.0f, [&first] { ++first; });
    StepSeconds(0.5);
    EXPECT_EQ(_manager->comboText->text, "X3 COMBO");
    EXPECT_NEAR(ComboScale(), 0.2f, 1e-5f);

    // Comes while the first combo is still waiting. That wait would have ended about 0.75 s from
    // here, so a label still at full size after 1.2 s shows that it was cancelled.
    _manager->DisplayCombo(4, 1.0f, [&second] { ++second; });
    EXPECT_EQ(_manager->comboText->text, "X4 COMBO");
    StepSeconds(0.25 + 0.95);  // grown again, then not quite the whole second
    EXPECT_NEAR(ComboScale(), 0.2f, 1e-5f);
    StepSeconds(0.05 + 0.2);  // the wait is over and the 0.15 s shrink too
    EXPECT_FLOAT_EQ(ComboScale(), 0.0f);
    EXPECT_EQ(second, 1);
    // The replaced combo's callback is dropped, not called early.
    EXPECT_EQ(first, 0);
}

TEST_F(Text3DTest, AFloatingTextRisesShrinksAndGoesAfterOneAndAQuarterSeconds) {
    int gone = 0;
    _manager->DisplayText("+50", [&gone] { ++gone; });
    // The combo label plus the new text, which is added as the last child.
    ASSERT_EQ(_manager->transform().ChildCount(), 2);
    Transform& floating = *_manager->transform().Children().back();
    ASSERT_TRUE(floating.gameObject().GetComponent<TextMesh>());
    EXPECT_EQ(floating.gameObject().GetComponent<TextMesh>()->text, "+50");
    EXPECT_EQ(floating.Position(), Vector3(1.0f, 0.0f, 0.0f));
    StepSeconds(0.45);
    EXPECT_FLOAT_EQ(floating.Position().y, 0.0f) << "it waits half a second before rising";
    StepSeconds(0.6);
    EXPECT_NEAR(floating.Position().y, 1.5f, 1e-4f);
    StepSeconds(0.3);
    // About 1.35 s have passed and the text is gone, so the floating reference must not be used
    // from here on.
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(_manager->transform().ChildCount(), 1);
}

}  // namespace

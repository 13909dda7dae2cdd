/*
 * Checks where canvas layout puts rectangles, in screen pixels measured from the bottom-left
 * corner. The fixture builds one canvas; tests hang elements under it, run Layout for a chosen
 * screen size and compare widths, which are in canvas units, or world corners, which are in
 * pixels. The two differ by the canvas scale, which is 1 on a 1080 × 1920 screen. Changes to
 * anchors, sizes or children are followed by another Layout before the results are read.
 */
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class UiLayoutTest : public testsupport::EngineTest {
protected:
    UiLayoutTest() {
        GameObject& root = Scene().CreateObject("Canvas");
        canvas = root.AddComponent<Canvas>();
    }

    RectTransform& AddElement(const char* name, Transform* parent = nullptr) {
        // Without a parent the element goes directly under the canvas, so its anchors refer to the
        // whole screen.
        GameObject& object = Scene().CreateObject(name, parent ? parent : &canvas->transform());
        return *object.AddComponent<RectTransform>();
    }

    void Layout(float width, float height) { LayoutUserInterface(Scene(), Vector2(width, height)); }

    Canvas* canvas = nullptr;
};

// Compares x and y only; the depth of a corner or position is ignored.
void ExpectNear(const Vector3& actual, const Vector2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UiLayoutTest, AnchorsPlaceTheRectWhereTheArithmeticSaysOnTwoScreens) {
    // Half the canvas wide at mid height, pivot at its bottom edge, 10 right and 20 up.
    RectTransform& bar = AddElement("Bar");
    // The anchors are 0.75 − 0.25 = half the canvas apart in x, which gives 540 units of width. In
    // y they coincide, so the height comes from sizeDelta alone.
    bar.SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    bar.pivot = {0.5f, 0.0f};
    bar.anchoredPosition = {10.0f, 20.0f};
    bar.sizeDelta = {0.0f, 100.0f};

    struct Case {
        Vector2 screen;
        Vector2 bottomLeft, topRight;  // pixels
    };
    // Canvas units are 1080 × 1920 on both; pixels = centre + scale × units.
    const Case cases[] = {
        {{1080, 1920}, {540 - 260, 960 + 20}, {540 + 280, 960 + 120}},
        {{720, 1280}, {360 - 260 * 2.0f / 3, 640 + 20 * 2.0f / 3}, {360 + 280 * 2.0f / 3, 640 + 120 * 2.0f / 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        Layout(c.screen.x, c.screen.y);
        // Width and height stay the same on both screens because they are canvas units; only the
        // corners are scaled.
        EXPECT_FLOAT_EQ(bar.Width(), 540.0f);
        EXPECT_FLOAT_EQ(bar.Height(), 100.0f);
        const auto corners = bar.GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right.
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[2], c.topRight);
    }
}

TEST_F(UiLayoutTest, CanvasScaleBlendsWidthAndHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // The square screen gives 1080 / 1080 = 1 by width and 1080 / 1920 = 0.5625 by height. An even
    // blend is √(1 × 0.5625) = 0.75; a plain average would give 0.78125.
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},      // the window: 9:16 at half size
        {{1080, 1080}, 0.0f, 1.0f},    // follow the width
        {{1080, 1080}, 1.0f, 0.5625f}, // follow the height
        {{1080, 1080}, 0.5f, 0.75f},   // geometric mean of 1 and 0.5625
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.scale, 1e-5f);
    }
    RectTransform& full = AddElement("Full");
    full.SetAnchors({0, 0}, {1, 1});
    full.sizeDelta = {0, 0};
    // The canvas still has the 0.5 left by the last case, so the scale is 0.75 and the side is
    // 1080 / 0.75 = 1440 units. Reordering the table would change this result.
    Layout(1080, 1080);
    EXPECT_NEAR(full.Width(), 1440.0f, 1e-2f);  // the square screen in canvas units
    EXPECT_NEAR(full.Height(), 1440.0f, 1e-2f);
    canvas->matchWidthOrHeight = 0.0f;
    // Following the width, the scale is 540 / 1080 = 0.5, so the height is 1170 / 0.5 = 2340
    // units.
    Layout(540, 1170);  // a tall phone: 1080 units wide, the extra height above and below
    EXPECT_NEAR(full.Width(), 1080.0f, 1e-2f);
    EXPECT_NEAR(full.Height(), 2340.0f, 1e-2f);
}

TEST_F(UiLayoutTest, StretchedChildrenFollowTheirParent) {
    RectTransform& panel = AddElement("Panel");
    panel.sizeDelta = {400, 200};
    RectTransform& inset = AddElement("Inset", &panel.transform());
    inset.SetAnchors({0, 0}, {1, 1});
    inset.sizeDelta = {-20, -20};  // 10 units in from every edge
    Layout(1080, 1920);
    const auto corners = inset.GetWorldCorners();
    // The panel is centred on the screen. 400 − 20 = 380 wide and 200 − 20 = 180 high leaves 190
    // and 90 on either side of the centre.
    ExpectNear(corners[0], {540 - 190, 960 - 90});
    ExpectNear(corners[2], {540 + 190, 960 + 90});

    // Only the parent changes; the child has to follow to 600 − 20 = 580 with its own settings
    // untouched.
    panel.sizeDelta = {600, 200};
    Layout(1080, 1920);
    EXPECT_FLOAT_EQ(inset.Width(), 580.0f);
}

// Position flows both ways: a transform moved by game code between two layouts must be read back
// into the anchored position, not overwritten by the old one.
TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& frame = AddElement("Frame");
    Layout(1080, 1920);
    frame.transform().SetPosition({100, 300, 0});  // a marker following a target on screen
    Layout(1080, 1920);
    EXPECT_EQ(Vector2(frame.transform().Position()), Vector2(100, 300));
    // The anchors are at the centre of the screen, so the offset is measured from (540, 960):
    // (−440, −660).
    EXPECT_EQ(frame.anchoredPosition, Vector2(100 - 540, 300 - 960));
    Layout(720, 1280);  // anchored positions are canvas units: the point moves with the screen
    // The same offset at a scale of 2 / 3 from the new centre (360, 640) gives about (66.7, 200).
    ExpectNear(frame.transform().Position(), {360 + (100 - 540) * 2.0f / 3, 640 + (300 - 960) * 2.0f / 3});
}

TEST_F(UiLayoutTest, InstantiateAtAPositionKeepsIt) {
    RectTransform& original = AddElement("Sweep");
    Layout(1080, 1920);
    // The original sits at the centre, so a copy placed by the original's anchored position would
    // land on (540, 960) instead of the point asked for.
    GameObject& copy = Instantiate(original.gameObject(), Vector3(700, 500, 0), Quat::identity,
                                   &canvas->transform());
    Layout(1080, 1920);
    EXPECT_EQ(Vector2(copy.transform().Position()), Vector2(700, 500));
    EXPECT_EQ(Vector2(original.transform().Position()), Vector2(540, 960));
}

TEST_F(UiLayoutTest, SliderValueSetsTheFillShare) {
    RectTransform& bar = AddElement("Health");
    bar.sizeDelta = {500, 40};
    Slider* slider = bar.gameObject().AddComponent<Slider>();
    RectTransform& fill = AddElement("Fill", &bar.transform());
    // A zero size adds nothing to the anchored part, so the fill's width is the slider's share and
    // no more.
    fill.sizeDelta = {0, 0};
    slider->fillRect = &fill;
    struct Case {
        SliderDirection direction;
        float value;
        float width, left;  // fill width and its left edge from the bar's left edge
    };
    // The bar is 500 wide: 0.7 fills 350 from the left edge, and 0.3 from the right fills 150,
    // which begins at 500 − 150 = 350.
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.7f, 350, 0},
        {SliderDirection::RightToLeft, 0.3f, 150, 350},
        {SliderDirection::LeftToRight, 1.5f, 500, 0},  // kept in 0–1
        {SliderDirection::LeftToRight, -1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        slider->direction = c.direction;
        slider->SetValue(c.value);
        Layout(1080, 1920);
        EXPECT_NEAR(fill.Width(), c.width, 1e-3f);
        EXPECT_NEAR(fill.GetWorldCorners()[0].x - bar.GetWorldCorners()[0].x, c.left, 1e-3f);
    }
    // The last case set −1. The stored value itself is limited to the range, not just the drawn
    // width.
    EXPECT_EQ(slider->Value(), 0.0f);
}

TEST_F(UiLayoutTest, HorizontalLayoutLinesChildrenUp) {
    RectTransform& row = AddElement("Row");
    row.sizeDelta = {400, 100};
    auto* group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    // The 20 is the padding on the left, which leaves 400 − 20 = 380 for the children.
    group->padding = {20, 0, 0, 0};
    group->childAlignment = TextAnchor::MiddleCenter;
    const float widths[] = {100, 50, 100};
    std::vector<RectTransform*> children;
    for (float width : widths) {
        RectTransform& child = AddElement("Marker", &row.transform());
        child.sizeDelta = {width, 60};
        children.push_back(&child);
    }
    GameObject& hidden = AddElement("Hidden", &row.transform()).gameObject();
    hidden.SetActive(false);  // inactive children take no place
    Layout(1080, 1920);
    // 270 wide in the 380 left of the padding: starts 55 in, after the 20 of padding.
    const float rowLeft = 540 - 200;
    // The children and two gaps take 100 + 50 + 100 + 2 × 10 = 270, which leaves 110 to split. The
    // first starts at 20 + 55 = 75, the next at 75 + 100 + 10 = 185, the last at 185 + 50 + 10 =
    // 245.
    const float expectedLeft[] = {rowLeft + 75, rowLeft + 185, rowLeft + 245};
    for (size_t i = 0; i < children.size(); ++i) {
        const auto corners = children[i]->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, expectedLeft[i], 1e-3f) << i;
        EXPECT_NEAR(corners[0].y, 960 - 30, 1e-3f) << i;  // centred vertically
    }

    // Both flags are turned on together: the group now sets the widths and hands out the spare
    // space. The hidden child must still take no share, or the division by three would not hold.
    group->childControlWidth = group->childForceExpandWidth = true;
    Layout(1080, 1920);
    // 380 − 20 of spacing shared out: each child gets its width plus 110 / 3.
    EXPECT_NEAR(children[1]->Width(), 50 + 110.0f / 3, 1e-3f);
}

}  // namespace

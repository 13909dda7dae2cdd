/*
 * Drives buttons with fed pointer events and checks which press, release and click callbacks run,
 * and in what order. The button callbacks append to one shared list of strings, so a test taps,
 * compares the list and clears it before the next tap where it needs a fresh start. Frame passes
 * events to the input state and then runs one engine frame, which dispatches them. The hit tests
 * depend on canvas and sibling order, on flags and on the button's rotation and scale.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// A 1080 × 1920 screen (canvas units are pixels) with a 200 × 100 button in the middle.
class UiPointerTest : public testsupport::EngineTest {
protected:
    UiPointerTest() {
        Engine().Input().SetScreenSize(1080, 1920);
        GameObject& root = Scene().CreateObject("Canvas");
        canvas = root.AddComponent<Canvas>();
        // Centred on (540, 960), so it covers x from 440 to 640 and y from 910 to 1010; the points
        // used in the tests are chosen against these edges.
        button = AddButton("Play", {0, 0}, {200, 100});
    }

    Button* AddButton(const char* name, Vector2 position, Vector2 size) {
        GameObject& object = Scene().CreateObject(name, &canvas->transform());
        auto* rt = object.AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        // The raycast reports graphics such as an Image, so this gives the button an area that the
        // pointer can hit.
        object.AddComponent<Image>();
        auto* added = object.AddComponent<Button>();
        // Copied into a string that each callback then holds by value, so the callbacks don't
        // depend on how long the caller's name lives.
        const std::string label = name;
        added->onPress.AddListener([this, label] { events.push_back(label + " press"); });
        added->onRelease.AddListener([this, label] { events.push_back(label + " release"); });
        added->onClick.AddListener([this, label] { events.push_back(label + " click"); });
        return added;
    }

    /// One frame with these pointer events fed, as a host would.
    void Frame(std::vector<InputEvent> fed) {
        // The order matters: BeginFrame opens the new input frame, the events are fed into it, and
        // only then does the engine frame run and see them.
        Engine().Input().BeginFrame();
        for (const InputEvent& event : fed) Engine().Input().Feed(event);
        Engine().Frame(Time::kHeadlessFrameTime);
    }
    static InputEvent Down(float x, float y) { return {InputEventType::PointerDown, {x, y}}; }
    static InputEvent Up(float x, float y) { return {InputEventType::PointerUp, {x, y}}; }
    // Press and release arrive in separate frames, so the button is held across a frame boundary.
    void Tap(float x, float y) {
        Frame({Down(x, y)});
        Frame({Up(x, y)});
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(UiPointerTest, ClickInsideFiresOncePressAndReleaseArrive) {
    Frame({Down(540, 960)});
    EXPECT_EQ(events, Events{"Play press"});
    EXPECT_TRUE(button->IsPressed());
    // Holding the pointer down without new events must add nothing to the list.
    Frame({});
    // Another point of the same button: a click doesn't need the release to be where the press
    // was.
    Frame({Up(600, 990)});
    EXPECT_EQ(events, (Events{"Play press", "Play release", "Play click"}));
    Frame({});
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(UiPointerTest, PressAndReleaseMustBothBeInside) {
    struct Case {
        const char* name;
        Vector2 down, up;
        Events expected;
    };
    // The edge belongs to the button: its corner (640, 1010) counts as a hit, while 641 is one
    // pixel too far. A press that leaves the button still gets its release but no click, and a
    // press begun elsewhere gives the button nothing, even if it ends there.
    const Case cases[] = {
        {"outside", {100, 100}, {100, 100}, {}},
        {"just past the right edge", {641, 960}, {641, 960}, {}},
        {"on the edge", {640, 1010}, {640, 1010}, {"Play press", "Play release", "Play click"}},
        {"dragged off", {540, 960}, {900, 960}, {"Play press", "Play release"}},
        {"dragged on", {900, 960}, {540, 960}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Frame({Down(c.down.x, c.down.y)});
        Frame({Up(c.up.x, c.up.y)});
        EXPECT_EQ(events, c.expected);
    }
}

// Both events are waiting when the engine frame runs, so they have to be handled one by one and in
// order; looking only at the final state would show a pointer that is up and lose the tap.
TEST_F(UiPointerTest, ATapWithinOneFrameClicksOnce) {
    Frame({Down(540, 960), Up(540, 960)});
    EXPECT_EQ(events, (Events{"Play press", "Play release", "Play click"}));
}

TEST_F(UiPointerTest, NonInteractableButtonsIgnoreThePointer) {
    button->interactable = false;
    Tap(540, 960);
    EXPECT_TRUE(events.empty());

    button->interactable = true;
    // The group sits on the canvas object, above the button, so its flag has to reach the elements
    // below it.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(540, 960);
    EXPECT_TRUE(events.empty());
    group->interactable = true;
    Tap(540, 960);
    // The list isn't cleared in this test, so three entries mean that the last tap gave one full
    // click and the earlier two gave nothing.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(UiPointerTest, TurningUnclickableWhilePressedCancelsTheClick) {
    Frame({Down(540, 960)});
    button->interactable = false;
    // The button was told of the press, so it still gets the matching release; only the click is
    // dropped.
    Frame({Up(540, 960)});
    EXPECT_EQ(events, (Events{"Play press", "Play release"}));
}

TEST_F(UiPointerTest, TheTopmostElementTakesThePress) {
    // A panel drawn after the button (later in the hierarchy) covers it.
    GameObject& cover = Scene().CreateObject("Cover", &canvas->transform());
    // 300 × 300 around the same centre, which covers the whole button.
    cover.AddComponent<RectTransform>()->sizeDelta = {300, 300};
    Image* coverImage = cover.AddComponent<Image>();
    Tap(540, 960);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(UiEventSystem::Raycast(Scene(), {540, 960}, {1080, 1920}), coverImage);

    coverImage->raycastTarget = false;  // decoration: the pointer goes through
    Tap(540, 960);
    EXPECT_EQ(events.size(), 3u);

    events.clear();
    // Made a target again, so that the group's flag is the only thing letting the next tap
    // through.
    coverImage->raycastTarget = true;
    cover.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(540, 960);
    EXPECT_EQ(events.size(), 3u);

    events.clear();
    cover.SetActive(false);
    // Created later than Play under the same canvas and of the same size, so it is drawn above it
    // and takes the whole press.
    Button* other = AddButton("Shop", {0, 0}, {200, 100});  // on top of Play now
    Tap(540, 960);
    EXPECT_EQ(events, (Events{"Shop press", "Shop release", "Shop click"}));
    other->gameObject().SetActive(false);
    events.clear();
    Tap(540, 960);
    EXPECT_EQ(events, (Events{"Play press", "Play release", "Play click"}));
}

TEST_F(UiPointerTest, CanvasesShareOneDispatchAndStackBySortingOrder) {
    GameObject& overlayRoot = Scene().CreateObject("Overlay");
    // Kept inactive while it is put together, so the second canvas becomes active with its banner
    // already in place.
    overlayRoot.SetActive(false);
    Canvas* overlay = overlayRoot.AddComponent<Canvas>();
    GameObject& banner = Scene().CreateObject("Banner", &overlayRoot.transform());
    // Centred, it covers y from 760 to 1160 and so the button as well; which canvas gets the tap
    // depends on the sorting order alone.
    banner.AddComponent<RectTransform>()->sizeDelta = {1080, 400};
    banner.AddComponent<Image>();
    overlayRoot.SetActive(true);

    // The overlay was created last, yet a lower order puts it underneath. Three events, not six,
    // show that two canvases don't dispatch one tap twice.
    overlay->sortingOrder = -1;  // under the game's canvas: Play still takes the tap, once
    Tap(540, 960);
    EXPECT_EQ(events, (Events{"Play press", "Play release", "Play click"}));
    events.clear();
    overlay->sortingOrder = 1;  // over it: the banner takes it
    Tap(540, 960);
    // The banner has no button, so nothing is recorded, and the tap must not fall through to the
    // canvas below.
    EXPECT_TRUE(events.empty());
}

TEST_F(UiPointerTest, APressOnALabelReachesItsButton) {
    GameObject& label = Scene().CreateObject("Label", &button->transform());
    label.AddComponent<RectTransform>()->sizeDelta = {150, 60};
    label.AddComponent<Text>()->text = "PLAY";
    // The point lies in the label, which spans 465 to 615 across and 930 to 990 up. The text is
    // the graphic on top, so the press has to pass up to the parent that has the button.
    Tap(560, 970);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(UiPointerTest, HitTestsFollowRotationAndScale) {
    struct Case {
        const char* name;
        Vector3 euler;
        float scale;
        Vector2 point;
        bool hit;
    };
    // Turned by 90° the button spans 490 to 590 across and 860 to 1060 up, so 1030 is now inside
    // and 600 outside. Doubled, its right edge is at 740; halved, at 590.
    const Case cases[] = {
        {"upright, above the top", {0, 0, 0}, 1, {540, 1030}, false},
        {"turned a quarter, above the old top", {0, 0, 90}, 1, {540, 1030}, true},
        {"turned a quarter, right of the new side", {0, 0, 90}, 1, {600, 960}, false},
        {"doubled, past the old edge", {0, 0, 0}, 2, {720, 960}, true},
        {"halved, inside the old edge", {0, 0, 0}, 0.5f, {620, 960}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rotation and scale are both set for each case, so nothing carries over from the one
        // before.
        button->transform().SetLocalEulerAngles(c.euler);
        button->transform().SetLocalScale(Vector3(c.scale));
        events.clear();
        Tap(c.point.x, c.point.y);
        EXPECT_EQ(!events.empty(), c.hit);
    }
}

TEST_F(UiPointerTest, ThePointerStaysVisibleToGameCode) {
    Frame({Down(540, 960)});
    EXPECT_TRUE(InputState::Current().ButtonPressedThisFrame(0));
    EXPECT_TRUE(UiEventSystem::IsPointerOverUi(Scene()));
    // After both events the pointer rests at (100, 100), where the canvas has no graphic. The
    // answer must follow this last position, not the release over the button.
    Frame({Up(540, 960), Down(100, 100)});
    EXPECT_FALSE(UiEventSystem::IsPointerOverUi(Scene()));
}

}  // namespace

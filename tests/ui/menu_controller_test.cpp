// The screen base: content shown and hidden, the hide callback, the canvas.

#include "ui/menu_controller.h"

#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;
using Assets::Scripts::Controllers::UI::MenuController;

class MenuControllerTest : public testsupport::EngineTest {
protected:
    MenuControllerTest() {
        // Lives until the end of the constructor, so the content is assigned to the menu while the
        // scene is still being built.
        Scene::BuildScope building(Scene());
        GameObject& screen = Scene().CreateObject("Screen");
        canvas = screen.AddComponent<Canvas>();
        menu = screen.AddComponent<MenuController>();
        // The content is a child of the screen. Hiding it leaves the screen object and its menu
        // component active, which the first test relies on.
        content = &Scene().CreateObject("Content", &screen.transform());
        menu->content = content;
    }
    Canvas* canvas = nullptr;
    MenuController* menu = nullptr;
    GameObject* content = nullptr;
};

TEST_F(MenuControllerTest, ShowAndHideSwitchOnlyTheContent) {
    // Also covers hiding with an empty callback, which has to be accepted.
    menu->Hide({});
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_TRUE(menu->gameObject().ActiveSelf());
    menu->Show(false);
    EXPECT_TRUE(content->ActiveSelf());
}

TEST_F(MenuControllerTest, HideRunsItsCallbackOnceTheContentIsHidden) {
    // Starts false and turns true only if the callback runs and finds the content already
    // inactive, so one check covers both the call and its order. No frame is stepped, so the base
    // class has to call it within Hide.
    bool hiddenWhenCalled = false;
    menu->Hide([&] { hiddenWhenCalled = !content->ActiveSelf(); });
    EXPECT_TRUE(hiddenWhenCalled);
}

TEST_F(MenuControllerTest, TheBaseCreationStepFindsTheScreensCanvas) {
    EXPECT_EQ(menu->GetCanvas(), canvas);
}

}  // namespace

// The loading scene: level scene numbers, the progress display, the services
// it starts and the way back from a level. Runs on a small content folder
// (tests/data/flow/content) with the loading scene and two level scenes.

#include "core/loading_manager.h"

#include <gtest/gtest.h>

#include "core/constants.h"
#include "core/data_state.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "platform/physics/physics.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/local_notifications.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/notification_banner.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/notification_service.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Global::LoadingManager;
using Assets::Scripts::Models::Enums::GameState;

// Pairs a stored level, which keeps growing, with the number of the scene that should be loaded
// for it.
struct SceneNumberCase {
    int32_t currentLevel;
    int32_t sceneNumber;
};

class LevelSceneNumberTest : public testsupport::EngineTest,
                             public ::testing::WithParamInterface<SceneNumberCase> {};

TEST_P(LevelSceneNumberTest, FollowsTheLoopLevelWithVariantsForTheFirstTwoAfterThePassOne) {
    // The level is stored first because GetCurrentLoopLevel takes no argument and works from the
    // stored value.
    LevelDatabase::SetCurrentLevel(GetParam().currentLevel);
    EXPECT_EQ(LoadingManager::GetLevelSceneNumber(LevelDatabase::GetCurrentLevel(),
                                                  DataState::GetCurrentLoopLevel()),
              GetParam().sceneNumber);
}

// The loop is 20 levels long: 23 gives scene 3 and 40 gives scene 20. Loop levels 1 and 2 use
// scenes 21 and 22 once the first pass is over, so 41 and 61 both give 21 and 42 gives 22.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSceneNumberTest,
                         ::testing::Values(SceneNumberCase{1, 1}, SceneNumberCase{2, 2},
                                           SceneNumberCase{3, 3}, SceneNumberCase{20, 20},
                                           SceneNumberCase{21, 21}, SceneNumberCase{22, 22},
                                           SceneNumberCase{23, 3}, SceneNumberCase{40, 20},
                                           SceneNumberCase{41, 21}, SceneNumberCase{42, 22},
                                           SceneNumberCase{61, 21}));

TEST(LoadingProgressTest, TheBarIsTheRawProgressOverNineTenthsAndTheTextItsPercentage) {
    struct Case {
        float raw, bar;
        const char* text;
    };
    // 0.1125 / 0.9 = 0.125, shown as "12.5 %", while whole percentages carry no decimals. Both
    // ends are clamped: -0.2 gives 0, and 1.0 / 0.9, about 1.11, gives 1.
    for (const Case& c :
         {Case{0.0f, 0.0f, "0 %"}, Case{-0.2f, 0.0f, "0 %"}, Case{0.1125f, 0.125f, "12.5 %"},
          Case{0.45f, 0.5f, "50 %"}, Case{0.9f, 1.0f, "100 %"}, Case{1.0f, 1.0f, "100 %"}}) {
        const float bar = LoadingManager::GetDisplayedProgress(c.raw);
        EXPECT_FLOAT_EQ(bar, c.bar) << c.raw;
        EXPECT_EQ(LoadingManager::GetPercentageText(bar), c.text) << c.raw;
    }
}

// Runs the real loading scene from the small content folder. The clock override and the game state
// are static, so the destructor puts them back for the tests that follow.
class LoadingSceneTest : public testsupport::EngineTest {
protected:
    // Static because the result is passed to the base constructor, before this fixture's own part
    // exists.
    static EngineOptions FlowContent() {
        EngineOptions options = DefaultOptions({});
        options.contentDir = testsupport::SourceDir() / "tests/data/flow/content";
        return options;
    }

    LoadingSceneTest() : EngineTest(FlowContent()) {
        Assets::Scripts::Utils::LevelHandlers::ResetInstance();
        // Starts from a state other than MAIN_MENU, so that a test can see the loading scene
        // change it.
        DataState::GameState = GameState::IN_GAME;
    }
    ~LoadingSceneTest() override {
        WallClock::Override(std::nullopt);
        DataState::GameState = GameState::MAIN_MENU;
    }

    /// Loads the loading scene as the application does at start, and runs its first frame.
    void StartLoadingScene() {
        // Fatal assertions return from the enclosing function, which must be void; that is why
        // this helper returns nothing.
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        StepFrames(1);
        ASSERT_EQ(Scene().Name(), "Loading");
    }
    /// Frames until the active scene is `name` (at most `frames`).
    bool WaitForScene(const std::string& name, int frames = 120) {
        // The name is checked before each step, so no frame is spent if the scene is already
        // active, and the loop stops on the frame that brings it in.
        for (int i = 0; i < frames && Scene().Name() != name; ++i) StepFrames(1);
        return Scene().Name() == name;
    }
};

TEST_F(LoadingSceneTest, LoadsTheCurrentLevelsSceneWhileTheBarAndTextFollow) {
    // Level 23 is level 3 of the second pass, so the scene to expect is Level3 and not one
    // numbered 23.
    LevelDatabase::SetCurrentLevel(23);
    StartLoadingScene();
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    EXPECT_EQ(LoadingManager::Instance.Get(), Scene().FindObjectOfType<LoadingManager>());

    // The slider and label belong to the loading scene, so they are read before the wait below
    // moves on to the level. The label is compared with the text for the slider's own value, which
    // keeps the test independent of how far loading got in one frame.
    const auto* slider = Scene().FindObjectOfType<Slider>();
    const auto* label = Scene().FindObjectOfType<Text>();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(label, nullptr);
    // The first step shows the progress made so far, in the same frame.
    EXPECT_EQ(label->text, LoadingManager::GetPercentageText(slider->Value()));
    EXPECT_EQ(label->text.back(), '%');

    EXPECT_TRUE(WaitForScene("Level3"));
    EXPECT_NE(Scene().Find("Level3 marker"), nullptr);
}

TEST_F(LoadingSceneTest, TheWayBackForgetsTheLevelDataAndTheDeathGravityAndLoadsTheNextLevel) {
    LevelDatabase::SetCurrentLevel(41);
    // Holding the old record keeps its address in use, so the inequality below can only mean that
    // a new record was built.
    const auto before = Assets::Scripts::Utils::LevelHandlers::GetDataLevel();
    Physics::SetGravity({0.0f, -9.81f, 0.0f});

    LoadingManager::GoToLoadingMenu();
    EXPECT_EQ(Physics::Gravity(), Assets::Scripts::Global::Constants::GRAVITY);
    EXPECT_NE(Assets::Scripts::Utils::LevelHandlers::GetDataLevel(), before);
    // The switch to the loading scene is allowed two frames. From there the loading scene goes on
    // by itself to Level21, since 41 is loop level 1 of a later pass.
    EXPECT_TRUE(WaitForScene("Loading", 2));
    EXPECT_TRUE(WaitForScene("Level21"));
}

TEST_F(LoadingSceneTest, StartsTheAdsAndTheRemindersAndShowsThoseDueWhileTheGameWasClosed) {
    using namespace std::chrono;
    const auto lastStart = system_clock::time_point(sys_days(year(2025) / 3 / 1));
    // The clock must be set before Initialize, because the reminder times are counted from the
    // moment of that call.
    WallClock::Override(lastStart);
    Assets::Scripts::Notifications::NotificationService::Initialize();  // the previous start's
                                                                        // reminders

    // Two days later the game starts again: the one-day reminder came while it was closed.
    LocalNotifications::ResetSession();
    NotificationBanner::Reset();
    WallClock::Override(lastStart + days(2));
    StartLoadingScene();

    const std::optional<Notification> banner = NotificationBanner::Current();
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->title, "New levels unlocked");
    // The banner keeps the time at which the reminder was due, one day after the first start, and
    // not the time at which it was shown.
    EXPECT_EQ(banner->fireTime, lastStart + days(1));
    const auto pending = LocalNotifications::PendingNotifications();
    ASSERT_EQ(pending.size(), 5u);
    // The reminders are planned anew from the second start: day 2 plus one day makes day 3 the
    // earliest one pending.
    EXPECT_EQ(pending.front().notification.fireTime, lastStart + days(3));
}

TEST_F(LoadingSceneTest, StartsTheAdvertisingSdk) {
    AdsStandIn::Reset();
    AdsStandInSettings quick;
    quick.initializeSeconds = 0.0;
    AdsStandIn::Configure(quick);
    StartLoadingScene();
    StepFrames(1);
    EXPECT_TRUE(MobileAds::IsInitialized());
    AdsStandIn::Reset();
}

}  // namespace

/*
 * Checks the win and lose screens: the size of the reward, the star count, and what Win and Lose
 * do to money, level, game state and animation. The reward and star rules are static functions
 * tested without a scene; the rest builds a screen prefab for a stored level, calls the controller
 * and steps frames until its tweens have ended. Calling Win or Lose a second time must change
 * nothing.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "ui/lose_controller.h"
#include "ui/ui_tween.h"
#include "ui/win_controller.h"

namespace {

using namespace engine;
using Assets::Scripts::Controllers::UI::LoseController;
using Assets::Scripts::Controllers::UI::WinController;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class EndScreenTest : public uitest::ScreensTest {
protected:
    WinController& Win() { return *Scene().FindObjectOfType<WinController>(true); }
    LoseController& Lose() { return *Scene().FindObjectOfType<LoseController>(true); }
};

TEST(WinRewardTest, RewardRangesByLevel) {
    std::set<int> early, later;
    // The reward is random, so the ordered sets collect 400 draws and their ends give the lowest
    // and highest seen. With 15 even chances at level 3, missing either end has odds of about 2 in
    // a million million.
    for (int i = 0; i < 400; ++i) {
        early.insert(WinController::RandomReward(2));
        later.insert(WinController::RandomReward(3));
    }
    EXPECT_EQ(*early.begin(), 25);
    EXPECT_EQ(*early.rbegin(), 31);
    EXPECT_EQ(*later.begin(), 50);
    EXPECT_EQ(*later.rbegin(), 64);
}

TEST(WinStarsTest, StarsFollowTheShareDestroyed) {
    // Three stars need everything destroyed, so 11 of 12 still gives two. Of six, four is the
    // least here for two stars and two the least for one. With nothing to destroy, 0 of 0 counts
    // as complete.
    const struct {
        int destroyed, all, stars;
    } cases[] = {{6, 6, 3}, {0, 0, 3}, {5, 6, 2}, {4, 6, 2}, {3, 6, 1},
                 {2, 6, 1}, {1, 6, 0}, {0, 6, 0}, {11, 12, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(WinController::StarsFor(c.destroyed, c.all), c.stars)
            << c.destroyed << "/" << c.all;
    }
}

TEST_F(EndScreenTest, AWonLevelShowsEveryStarLit) {
    SetLevel(3);
    Build({"Prefabs/UI/WinScreen"});
    ASSERT_EQ(Win().stars.size(), 3u);
    Win().Show(true);
    EXPECT_EQ(Win().StarsShown(), 3);
}

TEST_F(EndScreenTest, WinningPaysOnceAndAdvancesTheLevelOnce) {
    SetLevel(2);
    MoneyDatabase::SetMoney(100);
    Build({"Prefabs/UI/WinScreen"});
    Win().Win();
    const int money = MoneyDatabase::GetMoney();
    // Level 2 pays 25 to 31 on top of the 100 stored above.
    EXPECT_GE(money, 125);
    EXPECT_LE(money, 131);
    EXPECT_EQ(Win().moneyText->text, std::to_string(money));
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 3);
    EXPECT_EQ(DataState::GameState, GameState::WIN);

    Win().Win();
    EXPECT_EQ(MoneyDatabase::GetMoney(), money);
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 3);
    // The stored level is already 3 when the title is read, so the title must not follow it.
    StepFrames(2);
    EXPECT_EQ(Win().title->text, "MISSION 2 COMPLETED") << "the level just played";
}

TEST_F(EndScreenTest, WinningLevelThreeFromNothing) {
    SetLevel(3);
    Build({"Prefabs/UI/WinScreen"});
    Win().Win();
    EXPECT_GE(MoneyDatabase::GetMoney(), 50);
    EXPECT_LE(MoneyDatabase::GetMoney(), 64);
}

TEST_F(EndScreenTest, TheHeaderBouncesToFiveThirdsAndSettlesBack) {
    SetLevel(5);
    Build({"Prefabs/UI/WinScreen"});
    RectTransform& header = *Win().header.Get();
    // Set before Win, which starts the bounce from this height: 60 × 5/3 gives the peak of 100.
    header.sizeDelta.y = 60.0f;
    Win().Win();
    float tallest = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
        StepFrames(1);
        // Sampled after every frame, since the peak is gone again by the end.
        tallest = std::max(tallest, UiTween::CurrentSize(header).y);
    }
    EXPECT_NEAR(tallest, 100.0f, 1e-3f);
    EXPECT_NEAR(UiTween::CurrentSize(header).y, 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Win().imageHeader->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Win().subTitle->Alpha(), 1.0f);
    EXPECT_NEAR(Win().continueButton->anchorMin.y, 0.2f, 1e-5f);
    EXPECT_NEAR(Win().moneyContainer->anchorMax.y, 1.0f, 1e-5f);
}

TEST_F(EndScreenTest, LosingShowsTheRetryOnceAndKeepsTheLevel) {
    SetLevel(7);
    Build({"Prefabs/UI/LoseScreen"});
    Lose().Lose();
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    StepSeconds(1.4);
    EXPECT_FLOAT_EQ(Lose().title->Alpha(), 1.0f);
    EXPECT_NEAR(Lose().retryButton->anchorMin.y, 0.3f, 1e-5f);
    Lose().Lose();  // already lost: nothing starts again
    // A restarted animation would have moved the button away from 0.3 within these frames.
    StepFrames(2);
    EXPECT_NEAR(Lose().retryButton->anchorMin.y, 0.3f, 1e-5f);
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 7);
}

}  // namespace

/*
 * Drives the main menu through its slide-in, its slide-out and the press of Play, and checks the
 * anchors, the tween count and the game state along the way. Show is called on every frame of
 * MAIN_MENU, so the menu has to start its slide only once and must not come back after Hide. The
 * tests therefore step time in pieces and look just before and just after the one-second mark.
 * Later tests cover what each level shows and the shop tag's row of pops.
 */
#include "ui/main_menu_controller.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/money_database.h"
#include "platform/audio/haptics.h"
#include "platform/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "ui/shop_focus.h"

namespace {

using namespace engine;
using Assets::Scripts::Controllers::UI::MainMenuController;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class MainMenuTest : public uitest::ScreensTest {
protected:
    MainMenuController& Menu() { return *Scene().FindObjectOfType<MainMenuController>(true); }
    // Also finds elements under inactive parents: the level cases read texts whose container is
    // hidden.
    RectTransform& Element(const char* name) { return *Named<RectTransform>(name); }
    /// The element's anchors where a slide left them (float steps of the tween aside).
    void ExpectAnchors(const char* name, Vector2 min, Vector2 max) {
        const RectTransform& rect = Element(name);
        EXPECT_NEAR(rect.anchorMin.x, min.x, 1e-5f) << name;
        EXPECT_NEAR(rect.anchorMin.y, min.y, 1e-5f) << name;
        EXPECT_NEAR(rect.anchorMax.x, max.x, 1e-5f) << name;
        EXPECT_NEAR(rect.anchorMax.y, max.y, 1e-5f) << name;
    }
    // For elements pinned to a point, where both anchors are equal. Elements stretched across a
    // width need the form with two anchors.
    void ExpectAnchors(const char* name, Vector2 anchor) { ExpectAnchors(name, anchor, anchor); }
};

TEST_F(MainMenuTest, ShownEveryFrameSlidesInOnce) {
    SetLevel(5);
    Build({"Prefabs/UI/MainMenu"});
    StepFrames(1);
    // The menu's slide-in is the one tween that ends during the first second;
    // the pulses and sweeps of its buttons run for ever.
    const size_t running = Engine().Tweens().ActiveCount();
    // Still inside the first second, so the count has to be unchanged: another slide-in would
    // raise it. Once the second is over it must be exactly one lower.
    StepFrames(28);
    EXPECT_EQ(Engine().Tweens().ActiveCount(), running) << "a later Show started another slide-in";
    StepFrames(70);  // 100 frames of MAIN_MENU, each with its Show
    EXPECT_EQ(Engine().Tweens().ActiveCount(), running - 1);

    ExpectAnchors("Settings", {0.0f, 1.0f});
    ExpectAnchors("PlayButton", {0.5f, 0.0f});
    ExpectAnchors("MoneyContainer", {1.0f, 1.0f});
    ExpectAnchors("LevelContainer", {0.5f, 0.85f});
    ExpectAnchors("LevelsIndicator", {0.0f, 0.75f}, {1.0f, 0.75f});
    ExpectAnchors("CardsContainer", {0.1f, 0.0f}, {0.9f, 0.0f});
    ExpectAnchors("UpgradeItemsContainer", {0.0f, 0.0f}, {1.0f, 0.0f});
    ExpectAnchors("ShopContainer", {1.0f, 0.7f});
    EXPECT_FLOAT_EQ(Element("Settings").anchoredPosition.y, -95.0f);
    EXPECT_FLOAT_EQ(Named<Image>("Background")->Alpha(), 0.2f);
}

TEST_F(MainMenuTest, HideRunsItsActionOnlyAfterTheWholeSecondAndTheMenuStaysAway) {
    SetLevel(5);
    Build({"Prefabs/UI/MainMenu"});
    int hidden = 0;
    // The action counts its calls instead of setting a flag, so running it twice would show as 2.
    Menu().Hide([&hidden] { ++hidden; });
    // The two steps straddle the end of the slide: nothing may have happened at 0.95 s, and
    // everything must have by 1.05 s.
    StepSeconds(0.95);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(Menu().content->ActiveSelf());
    StepSeconds(0.1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Menu().content->ActiveSelf());
    // Each element leaves by one whole anchor unit from its resting place: PlayButton goes from x
    // 0.5 to -0.5, Settings from y 1 to 2, and the cards from 0.1 and 0.9 to 1.1 and 1.9.
    ExpectAnchors("PlayButton", {-0.5f, 0.0f});
    ExpectAnchors("Settings", {0.0f, 2.0f});
    ExpectAnchors("LevelContainer", {-0.5f, 0.85f});
    ExpectAnchors("LevelsIndicator", {-1.0f, 0.75f}, {0.0f, 0.75f});
    ExpectAnchors("CardsContainer", {1.1f, 0.0f}, {1.9f, 0.0f});
    ExpectAnchors("UpgradeItemsContainer", {1.0f, 0.0f}, {2.0f, 0.0f});
    ExpectAnchors("MoneyContainer", {1.0f, 2.0f});
    ExpectAnchors("ShopContainer", {2.0f, 0.7f});

    // Still MAIN_MENU: the game manager keeps calling Show, the menu stays hidden.
    ASSERT_EQ(DataState::GameState, GameState::MAIN_MENU);
    StepFrames(10);
    EXPECT_FALSE(Menu().content->ActiveSelf());
    EXPECT_EQ(hidden, 1);
}

TEST_F(MainMenuTest, PlayStartsTheGameAfterTheSlideOut) {
    SetLevel(5);
    Build({"Prefabs/UI/MainMenu", "Prefabs/UI/InGame"});
    Menu().OnPlay();
    // At 0.9 s the slide-out is still running, so the state may not have changed yet. The next
    // step brings the total to 1.1 s.
    StepSeconds(0.9);
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);
    StepSeconds(0.2);  // no player controller: play begins at once
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
}

// What a level shows of the menu: the money appears from level 2 and the cards from level 3.
struct LevelCase {
    int level;
    bool moneyShown;
    bool cardsShown;
};

class MainMenuLevelTest : public MainMenuTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MainMenuLevelTest, MissionMoneyAndCardsFollowTheLevel) {
    const LevelCase& c = GetParam();
    SetLevel(c.level);
    MoneyDatabase::SetMoney(75);
    Build({"Prefabs/UI/MainMenu"});
    EXPECT_EQ(Named<Text>("LevelText")->text, "MISSION " + std::to_string(c.level));
    // The amount is written even at level 1, where its container is hidden, so this check needs no
    // condition on the level.
    EXPECT_EQ(Named<Text>("Amount")->text, "75");
    EXPECT_EQ(Element("MoneyContainer").gameObject().ActiveSelf(), c.moneyShown);
    EXPECT_EQ(Element("CardsContainer").gameObject().ActiveSelf(), c.cardsShown);
}

// Levels 1, 2 and 3 cross both thresholds one at a time, and 24 checks a later level with two
// digits in its mission text.
INSTANTIATE_TEST_SUITE_P(Levels, MainMenuLevelTest,
                         ::testing::Values(LevelCase{1, false, false}, LevelCase{2, true, false},
                                           LevelCase{3, true, true}, LevelCase{24, true, true}),
                         [](const auto& info) {
                             // Names the case after its level, for example Level24. GoogleTest
                             // requires these names to be unique and made of letters, digits and
                             // underscores.
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace

namespace {

TEST_F(MainMenuTest, TheShopTagPopsEachShownCardAndUpgradeInTurn) {
    SetLevel(5);
    Build({"Prefabs/UI/MainMenu"});
    StepSeconds(1.5);  // slid in
    auto* focus = Named<ShopFocus>("ShopContainer");
    ASSERT_TRUE(focus);
    auto* tag = focus->GetComponent<Button>();
    ASSERT_TRUE(tag);
    // Invokes the button's own event instead of calling the focus directly, so the wiring between
    // the two is tested as well.
    tag->onClick.Invoke();
    ASSERT_FALSE(Haptics::Record().empty());
    EXPECT_EQ(Haptics::Record().back().type, HapticType::Selection);
    std::vector<Transform*> items;
    for (const char* row : {"CardsContainer", "UpgradeItemsContainer"})
        for (Transform* item : Element(row).transform().Children())
            if (item->gameObject().ActiveSelf()) items.push_back(item);
    // Guards the checks below: with an empty or short list the loops would pass without having
    // looked at every item.
    ASSERT_EQ(items.size(), 6u);  // three shell cards, three upgrades
    // Starting from the resting scale of 1 means an item that never pops keeps 1 and fails against
    // kPopScale.
    std::vector<float> largest(items.size(), 1.0f);
    // The pops come one after another, so the largest scale of every item is tracked over the
    // whole run. Sampling once a frame can miss the exact peak, which is why the comparison allows
    // 0.01.
    while (focus->IsFocusing()) {
        StepFrames(1);
        for (size_t i = 0; i < items.size(); ++i)
            largest[i] = std::max(largest[i], items[i]->LocalScale().x);
    }
    // One more frame before the items are checked to be back at exactly 1.
    StepFrames(1);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_NEAR(largest[i], ShopFocus::kPopScale, 0.01f) << items[i]->gameObject().Name();
        EXPECT_FLOAT_EQ(items[i]->LocalScale().x, 1.0f) << items[i]->gameObject().Name();
    }
}

}  // namespace

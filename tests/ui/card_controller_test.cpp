/*
 * Builds the main menu at chosen levels and sums of money, then presses its cards and upgrades to
 * check what is locked, what can be bought and where the hand hint points. Level and money are set
 * before Build, because the menu is checked as it comes up from them. Cards, upgrades and hint
 * share the stored money, so a purchase on one must show on the others. The purchase flag outlives
 * the scene, which lets a test swap scenes and find the hint still gone.
 */
#include "ui/card_controller.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/money_database.h"
#include "core/tutorial_database.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/ui/screens_test.h"
#include "ui/hand_tutorial.h"
#include "ui/upgrade_item_controller.h"

namespace {

using namespace engine;

class CardTest : public uitest::ScreensTest {
protected:
    // The named card must already be in the scene, so call this after Build: the result is
    // dereferenced unchecked.
    CardController& Card(const char* name) { return *Named<CardController>(name); }
    // Reads only the button's interactable flag, which tells whether the money suffices. A locked
    // card is seen differently, by its button object being inactive.
    bool Clickable(const char* name) { return Card(name).buyButton->interactable; }
};

// One row of the unlock table: a player level and which cards must still be locked there.
struct LockCase {
    int level;
    bool salvoLocked, fastLocked, bigLocked;
};

class CardLockTest : public CardTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(CardLockTest, EachKindUnlocksAtItsLevel) {
    const LockCase& c = GetParam();
    SetLevel(c.level);
    Build({"Prefabs/UI/MainMenu"});
    const std::pair<const char*, bool> cards[] = {
        {"CardSalvo", c.salvoLocked}, {"CardFast", c.fastLocked}, {"CardBig", c.bigLocked}};
    // A card has two faces, and exactly one may be active: at level 5 CardFast shows cardLock and
    // hides both cardUnlock and its buy button.
    for (const auto& [name, locked] : cards) {
        CardController& card = Card(name);
        EXPECT_EQ(card.IsLock(), locked) << name;
        EXPECT_EQ(card.cardLock->ActiveSelf(), locked) << name;
        EXPECT_EQ(card.cardUnlock->ActiveSelf(), !locked) << name;
        EXPECT_EQ(card.buyButton->gameObject().ActiveSelf(), !locked) << name;
    }
    EXPECT_EQ(Card("CardFast").levelRequiredText->text, "UNLOCK AT LEVEL 7");
    EXPECT_EQ(Card("CardBig").priceText->text, "150");
}

// The rows sit on and below the thresholds: Fast is locked at 5 and open at 7, Big is locked at 7
// and open at 11.
INSTANTIATE_TEST_SUITE_P(
    Levels, CardLockTest,
    ::testing::Values(LockCase{3, false, true, true}, LockCase{5, false, true, true},
                      LockCase{7, false, false, true}, LockCase{11, false, false, false}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(CardTest, APurchaseMakesWhatIsNoLongerAffordableUnclickable) {
    SetLevel(7);
    MoneyDatabase::SetMoney(100);
    Build({"Prefabs/UI/MainMenu"});
    EXPECT_TRUE(Clickable("CardSalvo"));
    EXPECT_TRUE(Clickable("CardFast"));

    // The salvo costs 50, so 100 becomes 50. That still equals its own price, which keeps it
    // clickable, while CardFast was within reach at 100 and is not at 50.
    Card("CardSalvo").OnBuy();
    EXPECT_EQ(MoneyDatabase::GetMoney(), 50);
    EXPECT_EQ(BulletDatabase::GetBulletCount(BulletType::SALVE), 1);
    EXPECT_EQ(Card("CardSalvo").countText->text, "x1");
    EXPECT_TRUE(Clickable("CardSalvo"));
    EXPECT_FALSE(Clickable("CardFast"));
    EXPECT_EQ(Named<Text>("Amount")->text, "50");
    // The upgrades re-read the money too: 50 still pays for a first level.
    EXPECT_TRUE(Named<UpgradeItemController>("UpgradeSpeed")->CanUpgrade());

    // The upgrade takes the last 50, and the cards must notice although none of them was pressed.
    Named<UpgradeItemController>("UpgradeSpeed")->OnClick();
    EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
    EXPECT_FALSE(Clickable("CardSalvo"));
    EXPECT_FALSE(Named<UpgradeItemController>("UpgradeDamage")->CanUpgrade());
    EXPECT_EQ(Named<Text>("Amount")->text, "0");
}

TEST_F(CardTest, TheFirstPurchaseRemovesTheHandHintForGood) {
    SetLevel(3);
    MoneyDatabase::SetMoney(120);
    Build({"Prefabs/UI/MainMenu"});
    // The true argument finds inactive objects too, so the later EXPECT_FALSE means the hint is
    // gone and not merely hidden.
    ASSERT_TRUE(Scene().FindObjectOfType<HandTutorial>(true));
    ASSERT_FALSE(TutorialDatabase::HasPurchasedMissile());

    Card("CardSalvo").OnBuy();
    StepFrames(1);
    EXPECT_TRUE(TutorialDatabase::HasPurchasedMissile());
    EXPECT_FALSE(Scene().FindObjectOfType<HandTutorial>(true));

    // The next scene starts without it.
    Engine().ReplaceActiveScene(std::make_unique<engine::Scene>("Next"));
    SetLevel(4);
    Build({"Prefabs/UI/MainMenu"});
    StepFrames(1);
    EXPECT_FALSE(Scene().FindObjectOfType<HandTutorial>(true));
}

// The cases sit around the salvo's price of 50: 49 points at Play and 50 at CardSalvo. At level 7
// with 120 CardFast is affordable as well, yet the hand prefers CardSalvo.
TEST_F(CardTest, TheHandHintPointsAtWhatTheMoneyPaysForElsePlay) {
    struct Case {
        int level;
        int money;
        const char* pointedAt;
    } cases[] = {{3, 0, "PlayButton"}, {3, 50, "CardSalvo"}, {7, 49, "PlayButton"},
                 {7, 120, "CardSalvo"}, {2, 500, "CardSalvo"}};
    for (const Case& c : cases) {
        // Each case gets a fresh scene, otherwise the search could return the hint of the menu
        // built before.
        Engine().ReplaceActiveScene(std::make_unique<engine::Scene>("Menu"));
        SetLevel(c.level);
        MoneyDatabase::SetMoney(c.money);
        Build({"Prefabs/UI/MainMenu"});
        StepFrames(1);
        const HandTutorial* hand = Scene().FindObjectOfType<HandTutorial>(true);
        ASSERT_TRUE(hand) << c.level << " " << c.money;
        EXPECT_EQ(hand->PointedAt()->gameObject().Name(), c.pointedAt)
            << "level " << c.level << " with " << c.money;
        // Level 2 hides the cards' row, and the hint with it.
        EXPECT_EQ(hand->gameObject().ActiveInHierarchy(), c.level >= 3) << c.level;
    }
    // Money spent on an upgrade takes the card out of reach: the hand goes to Play.
    Engine().ReplaceActiveScene(std::make_unique<engine::Scene>("Menu"));
    SetLevel(3);
    MoneyDatabase::SetMoney(50);
    Build({"Prefabs/UI/MainMenu"});
    StepFrames(1);
    Named<UpgradeItemController>("UpgradeSpeed")->OnClick();
    StepFrames(1);
    EXPECT_EQ(Scene().FindObjectOfType<HandTutorial>(true)->PointedAt()->gameObject().Name(),
              "PlayButton");
}

// CardFast stands in for a card the hand does not point at: with 100 at level 7 the hint would be
// on CardSalvo, and buying the other one must clear it too.
TEST_F(CardTest, AFirstPurchaseOnAnyCardRemovesTheHandHint) {
    SetLevel(7);
    MoneyDatabase::SetMoney(100);
    Build({"Prefabs/UI/MainMenu"});
    StepFrames(1);
    Card("CardFast").OnBuy();
    StepFrames(1);
    EXPECT_TRUE(TutorialDatabase::HasPurchasedMissile());
    EXPECT_FALSE(Scene().FindObjectOfType<HandTutorial>(true));
}

}  // namespace

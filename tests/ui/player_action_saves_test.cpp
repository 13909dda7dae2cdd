// Each player action that changes progress is one save: a child process that
// dies at any point between the writes of a purchase, an upgrade or a win
// (the store's test switch, not a lucky kill) leaves the store with all of
// the action or none of it.

#include <cstdlib>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/bullet_database.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "core/tutorial_database.h"
#include "platform/prefs/player_prefs.h"
#include "tests/ui/screens_test.h"
#include "ui/card_controller.h"
#include "ui/upgrade_item_controller.h"
#include "ui/win_controller.h"
#include "weapons/upgrade_type_helper.h"

namespace {

using namespace engine;
using Assets::Scripts::Controllers::UI::WinController;

struct Progress {
    int level, money, bigShells, speed;
    bool purchased;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "level " << p.level << ", money " << p.money << ", big " << p.bigShells
               << ", speed " << p.speed << ", purchased " << p.purchased;
}

Progress Stored() {
    return {LevelDatabase::GetCurrentLevel(), MoneyDatabase::GetMoney(),
            BulletDatabase::GetBulletCount(BulletType::BIG),
            UpgradeTypeHelper::GetLevelByType(UpgradeType::SPEED),
            TutorialDatabase::HasPurchasedMissile()};
}

constexpr int kFaultExit = 86;  // the store's test switch ends the process with it

class PlayerActionSavesTest : public uitest::ScreensTest {
protected:
    /// Runs `action` in a child that exits after `point` writes of the action's
    /// save; returns the child's exit status (0: the save was done first).
    int DieDuring(int point, const std::function<void()>& action) {
        PlayerPrefs::Close();  // a database connection must not cross fork()
        const pid_t child = ::fork();
        if (child == 0) {
            PlayerPrefs::Open(Temp().Path());
            ::setenv("RIDGEFIRE_PREFS_EXIT_AT", std::to_string(point).c_str(), 1);
            action();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        PlayerPrefs::Open(Temp().Path());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// Dies at every point of the action's save, each time checking that none
    /// of it was stored; then lets it finish and returns what it stored.
    Progress AllOrNothing(const std::function<void()>& action) {
        const Progress before = Stored();
        int point = 0;
        for (;; ++point) {
            const int status = DieDuring(point, action);
            if (status == 0) break;
            EXPECT_EQ(status, kFaultExit) << "point " << point;
            EXPECT_EQ(Stored(), before) << "died after " << point << " writes";
            if (point > 10) break;
        }
        EXPECT_GE(point, 3) << "the save had more than one write";
        return Stored();
    }
};

TEST_F(PlayerActionSavesTest, AFirstPurchaseIsTheFlagTheMoneyAndTheShellTogether) {
    SetLevel(11);
    MoneyDatabase::SetMoney(1234);
    Build({"Prefabs/UI/MainMenu"});
    auto& card = *Named<CardController>("CardBig");
    const Progress after = AllOrNothing([&] { card.OnBuy(); });
    EXPECT_EQ(after, (Progress{11, 1234 - 150, 1, 1, true}));
}

TEST_F(PlayerActionSavesTest, AnUpgradeIsTheMoneyAndTheLevelTogether) {
    SetLevel(5);
    MoneyDatabase::SetMoney(200);
    Build({"Prefabs/UI/MainMenu"});
    auto& speed = *Named<UpgradeItemController>("UpgradeSpeed");
    const Progress after = AllOrNothing([&] { speed.OnClick(); });
    EXPECT_EQ(after, (Progress{5, 150, 0, 2, false}));
}

TEST_F(PlayerActionSavesTest, AWinIsTheRewardAndTheNextLevelTogether) {
    SetLevel(2);
    MoneyDatabase::SetMoney(100);
    Build({"Prefabs/UI/WinScreen"});
    auto& win = *Scene().FindObjectOfType<WinController>(true);
    const Progress after = AllOrNothing([&] { win.Win(); });
    EXPECT_EQ(after.level, 3);
    EXPECT_GE(after.money, 125);
    EXPECT_LE(after.money, 131);
}

TEST_F(PlayerActionSavesTest, AWinAtTheTopLevelOrTheMoneyLimitDoesNotWrap) {
    SetLevel(LevelDatabase::HIGHEST_LEVEL);
    MoneyDatabase::SetMoney(2147483640);
    Build({"Prefabs/UI/WinScreen"});
    Scene().FindObjectOfType<WinController>(true)->Win();
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), LevelDatabase::HIGHEST_LEVEL);
    EXPECT_EQ(MoneyDatabase::GetMoney(), 2147483647);
}

}  // namespace

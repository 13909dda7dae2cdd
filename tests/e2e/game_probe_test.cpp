// The probe the web page's tests read the game through: one level played
// in-process, read every frame. On the menu it places Play; in play the gun's
// aim, the fire button and its reload; a shot shows as a shell in flight and
// the reload running; after the win the stored level and money are the new ones.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/level_database.h"
#include "core/money_database.h"
#include "tests/e2e/in_process_play.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/game_probe.h"

namespace {

class GameProbeTest : public testsupport::EngineTest {};

TEST_F(GameProbeTest, ReadsTheMenuThePlayAndTheWin) {
    const engine::Vector2 screen{540.0f, 960.0f};
    autoplay::AutoplayOptions options;
    options.singleLevel = true;
    autoplay::Autoplay player(options);
    bool sawPlay = false, sawAim = false, sawShell = false;
    double lastTime = -1.0;
    e2e::PlayInProcess(Engine(), player, 120.0, [&] {
        const nlohmann::json game = nlohmann::json::parse(autoplay::GameProbeJson(Scene(), screen));
        ASSERT_EQ(game["screen"], nlohmann::json::array({540, 960}));
        EXPECT_GE(game["time"].get<double>(), lastTime);
        lastTime = game["time"].get<double>();
        if (game["state"] == "MAIN_MENU" && game["play"].is_array()) {
            const float x = game["play"][0], y = game["play"][1];
            EXPECT_TRUE(x > 0 && x < 540 && y > 480 && y < 960) << game.dump();  // the lower half
            sawPlay = true;
        }
        if (game["state"] == "IN_GAME" && game["gun"].is_object() && game["fire"].is_array()) sawAim = true;
        if (game["shells"].get<int>() > 0) {
            EXPECT_FALSE(game["gun"]["reloaded"].get<bool>()) << game.dump();
            sawShell = true;
        }
    });
    ASSERT_TRUE(player.Won()) << player.FailureReason();
    EXPECT_TRUE(sawPlay && sawAim && sawShell) << sawPlay << sawAim << sawShell;
    const nlohmann::json end = nlohmann::json::parse(autoplay::GameProbeJson(Scene(), screen));
    EXPECT_EQ(end["level"], LevelDatabase::GetCurrentLevel());
    EXPECT_EQ(end["level"], 2);
    EXPECT_EQ(end["money"], MoneyDatabase::GetMoney());
}

}  // namespace

// The player's side of the level flow: the spot's targets, kills, the
// cleared action (next spot or win) and the losses by hostage or ally.

#include "core/player_controller.h"

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_database.h"
#include "enemies/ally_reference.h"
#include "enemies/destructible_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/core/level_scene.h"
#include "ui/remaining_kills_controller.h"
#include "weapons/ac130_controller.h"
#include "weapons/drone_controller.h"
#include "weapons/fever_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace coretest {
namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

// The scene owns the objects behind these pointers; the fixture only remembers them. They stay
// null until BuildLevel runs, and a test that calls Build directly gets only those it sets itself.
class PlayerControllerTest : public LevelSceneTest {
protected:
    /// A level of `level` with the truck (and the player controller on it),
    /// the remaining-kills label, a fever gauge and targets of the given spots.
    LevelScene& BuildLevel(int32_t level, const std::vector<int>& targetSpots) {
        // The level is stored before the scene is built, so the objects find it in place when they
        // start.
        LevelDatabase::SetCurrentLevel(level);
        return Build([&](engine::Scene& scene) {
            GameObject& truckObject = scene.CreateObject("Truck");
            truckObject.SetTag("Player");
            truck = truckObject.AddComponent<TruckArtilleryController>();
            // The player controller sits on a child of the truck, while the bonus-level test below
            // puts it on the drone object itself.
            player = scene.CreateObject("Player", &truckObject.transform())
                         .AddComponent<PlayerController>();

            GameObject& counter = scene.CreateObject("RemainingKills");
            auto* display = counter.AddComponent<RemainingKillsController>();
            remainingText = scene.CreateObject("Text", &counter.transform()).AddComponent<Text>();
            display->remainingText = remainingText;

            GameObject& feverObject = scene.CreateObject("Fever");
            fever = feverObject.AddComponent<FeverController>();
            gauge = scene.CreateObject("Gauge", &feverObject.transform()).AddComponent<Image>();
            // An empty gauge makes its later reading equal to what the deaths alone have added.
            gauge->fillAmount = 0.0f;
            fever->progressBar = gauge;

            // Targets are appended in the order of `targetSpots`, so targets[i] belongs to spot
            // targetSpots[i].
            for (int spot : targetSpots) targets.push_back(&AddTarget(scene, spot));
        });
    }
    /// A destructible without a health bar (any hit kills), marked for `spot`.
    static DestructibleController& AddTarget(engine::Scene& scene, int spot) {
        GameObject& object = scene.CreateObject("Target");
        object.SetTag("WarVehicle");
        object.AddComponent<TargetToKill>()->stepIndex = spot;
        return *object.AddComponent<DestructibleController>();
    }

    // Null in the bonus-level test, which has a drone in place of the truck.
    TruckArtilleryController* truck = nullptr;
    PlayerController* player = nullptr;
    Text* remainingText = nullptr;
    FeverController* fever = nullptr;
    Image* gauge = nullptr;
    std::vector<DestructibleController*> targets;
};

TEST_F(PlayerControllerTest,
       TheLastKillOfTheLastSpotWinsTwoSecondsLaterAndShowsTheWinScreenOneSecondAfter) {
    LevelScene& level = BuildLevel(1, {1, 1});
    EXPECT_EQ(player->GetRemainingTargetToKills(), 2);
    // The label reads remaining over initial: the first number falls with each kill and the second
    // stays at the count the spot began with.
    EXPECT_EQ(remainingText->text, "2/2");
    DataState::GameState = GameState::IN_GAME;

    targets[0]->TakeDamage(1.0f);
    EXPECT_EQ(remainingText->text, "1/2");
    targets[1]->TakeDamage(1.0f);
    EXPECT_EQ(player->GetRemainingTargetToKills(), 0);
    StepFrames(1);
    // The checks bracket the two-second delay: 1.9 s is still too early, and 1.9 + 0.15 = 2.05 s
    // is past it.
    StepSeconds(1.9);
    EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
    StepSeconds(0.15);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    // The win began at most about 0.05 s before this point, so 0.9 s more stays below one second,
    // and a further 0.15 s passes it.
    StepSeconds(0.9);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    StepSeconds(0.15);
    EXPECT_EQ(DataState::GameState, GameState::WIN);
    EXPECT_TRUE(level.winContent->ActiveSelf());
}

TEST_F(PlayerControllerTest, ClearingTheFirstOfThreeSpotsSendsTheTruckOnInsteadOfWinning) {
    BuildLevel(7, {1, 2, 3});  // loop level 7 has three spots
    // Only the spot-1 target is listed, although three targets stand in the scene.
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);
    DataState::GameState = GameState::IN_GAME;
    targets[0]->TakeDamage(1.0f);
    StepSeconds(2.1);
    EXPECT_EQ(DataState::GameState, GameState::IS_CHANGING_SPOT);
    // The current step is already 2 while the state still says that the truck is changing spots.
    EXPECT_EQ(truck->GetCurrentStep(), 2);
}

TEST_F(PlayerControllerTest, TheRebuildAtALaterSpotLeavesOutTargetsDestroyedEarly) {
    BuildLevel(7, {1, 2, 2});
    // The count stays at 1 because that 1 is targets[0], the only target listed for spot 1.
    targets[1]->TakeDamage(1.0f);  // a spot-2 target hit from spot 1
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);

    // Sets both steps by hand, which puts the truck at spot 2 without the drive. No frame runs
    // between the hit and the rebuild, so the destroyed target has to be recognised as such
    // straight away.
    truck->_targetStep = truck->_currentStep = 2;
    player->RefreshTargetToKills();
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);
    // Two targets were marked for spot 2 and one is gone, so the spot starts at 1 and not at 2;
    // the label must agree with "1/1".
    EXPECT_EQ(player->GetInitialTargetCount(), 1);
    EXPECT_EQ(remainingText->text, "1/1");
}

TEST_F(PlayerControllerTest, EveryDeathFeedsTheFeverButOnlyListedTargetsAreCountedOff) {
    BuildLevel(7, {1, 2});
    DestructibleController* unmarked = nullptr;
    {
        // Objects added after Build need a scope of their own and a frame afterwards to get
        // started like the rest.
        engine::Scene::BuildScope building(Scene());
        GameObject& object = Scene().CreateObject("Barrel");
        unmarked = object.AddComponent<DestructibleController>();
    }
    StepFrames(1);
    unmarked->TakeDamage(1.0f);
    targets[1]->TakeDamage(1.0f);  // of spot 2
    // A null target still counts as a death for the fever, but it takes nothing off the list.
    player->RemoveTargetToKill(nullptr);
    EXPECT_EQ(player->GetRemainingTargetToKills(), 1);
    // Three deaths at 0.22 each fill 0.66 of the gauge. The tolerance allows for rounding in the
    // repeated float additions.
    EXPECT_NEAR(gauge->fillAmount, 3 * 0.22f, 1e-5f);
}

TEST_F(PlayerControllerTest, OnABonusLevelEveryTargetCountsAndTheLastKillWinsThroughTheDrone) {
    LevelDatabase::SetCurrentLevel(4);  // loop level 4: the drone's level
    GameObject* gunship = nullptr;
    // Calls Build directly, since BuildLevel would add a truck. The targets carry spots 1, 2 and 3
    // and all three are listed at once, whereas an ordinary level lists just those of the current
    // spot.
    Build([&](engine::Scene& scene) {
        GameObject& droneObject = scene.CreateObject("Drone");
        droneObject.AddComponent<DroneController>();
        player = droneObject.AddComponent<PlayerController>();
        gunship = &scene.CreateObject("Gunship", &droneObject.transform());
        gunship->AddComponent<AC130Controller>();
        for (int spot : {1, 2, 3}) targets.push_back(&AddTarget(scene, spot));
    });
    EXPECT_EQ(player->GetRemainingTargetToKills(), 3);
    DataState::GameState = GameState::IN_GAME;
    // Switched off by hand so that the last check can tell whether the win switched it on.
    gunship->SetActive(false);  // hidden during play
    for (DestructibleController* target : targets) target->TakeDamage(1.0f);
    StepSeconds(2.05);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
    EXPECT_TRUE(gunship->ActiveSelf());  // the drone's own win shows the gunship again
}

TEST_F(PlayerControllerTest, ASpotWithoutTargetsIsClearedOnTheFirstFrameOfPlay) {
    BuildLevel(1, {});
    // Three seconds is longer than the two-second delay, so a cleared action started too early
    // would already have shown as IS_WINNING.
    StepSeconds(3.0);
    EXPECT_EQ(DataState::GameState, GameState::MAIN_MENU);  // nothing happens before play
    DataState::GameState = GameState::IN_GAME;
    StepSeconds(2.05);
    EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
}

TEST_F(PlayerControllerTest, AListEmptiedAfterPlayEndedStartsNoClearedAction) {
    BuildLevel(1, {1});
    // The state is written directly, without going through a loss, so no timer moves it on to LOSE
    // and it can be expected unchanged after three seconds. A win started by the kill would have
    // shown after two.
    DataState::GameState = GameState::IS_LOSING;
    targets[0]->TakeDamage(1.0f);
    StepSeconds(3.0);
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
}

TEST_F(PlayerControllerTest, KillingAnAllyLosesTheLevel) {
    // The one living target keeps the spot from being cleared, so no win can compete with the
    // loss.
    LevelScene& level = BuildLevel(1, {1});
    DestructibleController* ally = nullptr;
    {
        engine::Scene::BuildScope building(Scene());
        GameObject& object = Scene().CreateObject("AllyJeep");
        object.AddComponent<AllyReference>();
        ally = object.AddComponent<DestructibleController>();
    }
    StepFrames(1);
    DataState::GameState = GameState::IN_GAME;
    ally->TakeDamage(1.0f);
    // The state changes within the TakeDamage call, before another frame runs. The lose screen
    // follows one second later, and 1.05 s is just past that.
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
    StepSeconds(1.05);
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    EXPECT_TRUE(level.loseContent->ActiveSelf());
}

TEST_F(PlayerControllerTest, KillingAHostageLosesTheLevel) {
    LevelScene& level = BuildLevel(1, {1});
    DataState::GameState = GameState::IN_GAME;
    // Die is called straight after the component is added, with no frame in between, and the loss
    // must register at once.
    Scene().CreateObject("Hostages").AddComponent<HostageController>()->Die();
    EXPECT_EQ(DataState::GameState, GameState::IS_LOSING);
    StepSeconds(1.05);
    EXPECT_EQ(DataState::GameState, GameState::LOSE);
    EXPECT_TRUE(level.loseContent->ActiveSelf());
}

}  // namespace
}  // namespace coretest

/*
 * Turns the live scene into at most one pointer gesture per decision, and the results of the
 * frames into one LevelRun per level scene. BeforeFrame decides only while the finger is free and
 * then feeds the gesture on; AfterFrame notices level scenes coming and going and keeps the record
 * of the current one. Both halves share LevelScene, which lives from StartLevel to EndLevel, while
 * the LevelRun stays in the list for the result and the statistics. BeforeFrame has to run ahead
 * of the engine's frame and AfterFrame behind it: one supplies input, the other reads what came of
 * it.
 */
#include "tools/autoplay/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_database.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "tools/autoplay/drone_player.h"
#include "tools/autoplay/gun_player.h"
#include "tools/autoplay/screen_buttons.h"
#include "tools/autoplay/target_tracker.h"
#include "ui/health_player_bar_controller.h"
#include "ui/house_ad_presenter.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"
#include "ui/win_controller.h"
#include "weapons/drone_controller.h"
#include "weapons/reload_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace autoplay {

using Assets::Scripts::Controllers::UI::LoseController;
using Assets::Scripts::Controllers::UI::MainMenuController;
using Assets::Scripts::Controllers::UI::WinController;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Global::GameManager;
using Assets::Scripts::Models::Enums::GameState;

namespace {

/// Targets that appear during a level (helicopters, convoys) are looked for this often.
constexpr double kRefreshSeconds = 2.0;
/// The smoke on the screen is looked at this often while measured.
constexpr double kSmokeSampleSeconds = 0.1;
/// Once Continue or Retry is pressed the level should be left at once; after
/// this long a single-level run stops anyway.
constexpr double kLeaveSeconds = 5.0;

// The menu and the end screens refer to their buttons by rectangle, so the Button is fetched from
// the same object. An empty reference gives null, which the callers hand on to Update as it is.
engine::Button* ButtonOf(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->gameObject().GetComponent<engine::Button>() : nullptr;
}

}  // namespace

/// What the autoplay follows in one live level scene.
struct Autoplay::LevelScene {
    // StartLevel runs only once a GameManager has been found, so when this reference reads empty
    // the object has gone, and AfterFrame takes the level scene as left.
    engine::Ref<GameManager> gameManager;
    engine::Ref<MainMenuController> mainMenu;
    engine::Ref<WinController> winScreen;
    engine::Ref<LoseController> loseScreen;
    engine::Ref<HouseAdPresenter> advert;
    engine::Ref<ReloadController> reload;
    engine::Ref<HealthPlayerBarController> health;
    // Filled only when StartLevel settles on a truck. While it is empty the spot stays as it was
    // set, and SampleSmoke takes the living targets of all steps.
    engine::Ref<TruckArtilleryController> truck;
    // Declared before the two players because DronePlayer keeps a reference to it: members are
    // destroyed in reverse order, so the players go first.
    TargetTracker tracker;
    std::unique_ptr<GunPlayer> gun;
    std::unique_ptr<DronePlayer> drone;
    SettledButton play, advertClose, endButton;
    bool playPressed = false;
    // Game time of the press on Continue or Retry. Negative means not pressed yet, since 0.0 is a
    // time that can occur.
    double endPressedAt = -1.0;
    // What IsReload() gave on the frame before; the change from true to false is what counts as a
    // shot.
    bool reloadWasReady = true;
    double refreshedAt = 0.0;
    double progressAt = 0.0;  // the last kill or new firing spot
    // Starts a full second before time zero, so the 0.1 s interval does not hold back the first
    // sample.
    double smokeSampledAt = -1.0;
    // The firing spot in play, compared with idleFromSpot and with the targets' StepIndex; stays 0
    // when the level has neither a drone nor a truck.
    int spot = 0;
};

Autoplay::Autoplay(AutoplayOptions options) : _options(options) {}

// Defined here, where LevelScene is complete, because the unique_ptr in the class needs the full
// type to delete it.
Autoplay::~Autoplay() = default;

void Autoplay::BeforeFrame(engine::Engine& engine) {
    if (_finished) return;
    engine::InputState& input = engine.Input();
    _screenSize = {float(input.ScreenWidth()), float(input.ScreenHeight())};
    // A gesture can span several frames, and a decision taken halfway would start a second one on
    // top of it.
    if (!_finger.Busy() && _level && _level->gameManager) {
        Decide(engine.ActiveScene(), engine::Time::timeAsDouble());
    }
    // Runs whether or not a decision was made, so that a gesture begun in an earlier frame is
    // carried on.
    _finger.FeedNextFrame(input);
}

// Serves the first thing that wants the finger: the advertisement, then whatever the game state
// calls for. States without a case, such as IS_CHANGING_SPOT, get no new gesture. When a button
// yields no tap point its flag stays unset, so the same press is tried again at the next decision.
void Autoplay::Decide(engine::Scene& scene, double time) {
    LevelScene& level = *_level;
    // An advertisement over the screen takes the finger first.
    if (const HouseAdPresenter* advert = level.advert.Get()) {
        const engine::GameObject* panel = advert->panel.Get();
        if (panel && panel->ActiveInHierarchy()) {
            if (const auto at = level.advertClose.Update(scene, advert->closeButton.Get(), _screenSize)) {
                _finger.Tap(*at);
                Note("closed the advertisement");
            }
            // Returns even when no tap was made: while the panel covers the screen, a press meant
            // for Play or Continue must not go out.
            return;
        }
    }
    switch (DataState::GameState) {
        case GameState::MAIN_MENU:
            if (level.playPressed) return;
            if (const MainMenuController* menu = level.mainMenu.Get()) {
                if (const auto at = level.play.Update(scene, ButtonOf(menu->playButton), _screenSize)) {
                    _finger.Tap(*at);
                    level.playPressed = true;
                    Note("pressed Play");
                }
            }
            return;
        case GameState::IN_GAME:
            // With idleFromSpot 2 the truck is played at spot 1 and left alone from spot 2 on. A
            // drone level stays at spot 1, so only the value 1 idles it.
            if (_options.idleFromSpot > 0 && level.spot >= _options.idleFromSpot) return;
            if (level.gun) level.gun->Act(scene, _finger, _screenSize, time);
            if (level.drone) level.drone->Act(scene, _finger, _screenSize, time);
            return;
        case GameState::WIN:
        case GameState::LOSE: {
            // One press per level scene, whichever end screen it was on; FollowLevel measures the
            // wait for the scene to go from that moment.
            if (level.endPressedAt >= 0.0) return;
            const bool won = DataState::GameState == GameState::WIN;
            const engine::Button* button = won ? (level.winScreen ? ButtonOf(level.winScreen->continueButton) : nullptr)
                                               : (level.loseScreen ? ButtonOf(level.loseScreen->retryButton) : nullptr);
            if (const auto at = level.endButton.Update(scene, button, _screenSize)) {
                _finger.Tap(*at);
                level.endPressedAt = time;
                Note(won ? "pressed Continue" : "pressed Retry");
            }
            return;
        }
        default:
            return;
    }
}

void Autoplay::AfterFrame(engine::Engine& engine) {
    if (_finished) return;
    engine::Scene& scene = engine.ActiveScene();
    const double time = engine::Time::timeAsDouble();
    // Taken before the returns below, so frames spent between levels count towards the peak too.
    _peakAwakeBodies = std::max(_peakAwakeBodies, engine.Physics().AwakeBodyCount());
    // Ending comes before starting, so when one level scene directly replaces another, the old one
    // is dropped and the new one set up in the same call. In a single-level run EndLevel sets
    // _finished, and the check that follows keeps a second level from being recorded.
    if (_level && !_level->gameManager) EndLevel();
    if (_finished) return;
    if (!_level) {
        if (scene.FindObjectOfType<GameManager>()) {
            StartLevel(scene, time);
        } else if (!_loadingSince) {
            // Set on the first frame without a GameManager and then kept until StartLevel reads
            // it. The steady clock gives real milliseconds, independent of game time.
            _loadingSince = std::chrono::steady_clock::now();
        }
        return;
    }
    FollowLevel(scene, time);
}

// Builds the LevelScene and opens its LevelRun. The drone is looked for first, so a scene holding
// both a drone and a truck is played as a drone level. With neither, the level is still followed
// and timed, but nothing is aimed or fired.
void Autoplay::StartLevel(engine::Scene& scene, double time) {
    _level = std::make_unique<LevelScene>();
    LevelScene& level = *_level;
    // The screens' parts sit under content that is hidden until their state comes.
    level.gameManager = scene.FindObjectOfType<GameManager>();
    level.mainMenu = scene.FindObjectOfType<MainMenuController>(true);
    level.winScreen = scene.FindObjectOfType<WinController>(true);
    level.loseScreen = scene.FindObjectOfType<LoseController>(true);
    level.advert = scene.FindObjectOfType<HouseAdPresenter>(true);
    level.reload = scene.FindObjectOfType<ReloadController>(true);
    level.health = scene.FindObjectOfType<HealthPlayerBarController>(true);
    level.tracker.Refresh(scene);
    level.refreshedAt = time;
    level.progressAt = time;
    if (DroneController* drone = scene.FindObjectOfType<DroneController>()) {
        level.drone = std::make_unique<DronePlayer>(scene, *drone, level.tracker, _options.bySight);
        level.spot = 1;  // a bonus level is one firing spot
    } else if (TruckArtilleryController* truck = scene.FindObjectOfType<TruckArtilleryController>()) {
        level.truck = truck;
        level.spot = truck->GetTargetStep();
        level.gun = std::make_unique<GunPlayer>(scene, *truck, level.tracker, _options.aimAtHostages,
                                                _options.bySight);
    }
    LevelRun run;
    run.level = LevelDatabase::GetCurrentLevel();
    run.scene = scene.Name();
    run.startTime = time;
    // Empty when this level followed another with no frame lacking a GameManager in between;
    // loadMs then keeps its initial value.
    if (_loadingSince) {
        run.loadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *_loadingSince).count();
    }
    _loadingSince.reset();
    // Has to come before the Note below, which takes its scene name and level number from the last
    // run in the list.
    _levels.push_back(std::move(run));
    char loaded[64];
    std::snprintf(loaded, sizeof loaded, "started, loaded in %.0f ms", _levels.back().loadMs);
    Note(loaded);
}

void Autoplay::Note(const std::string& line) const {
    if (!_options.log) return;
    const std::string where = _levels.empty() ? "" : _levels.back().scene + " (level " + std::to_string(_levels.back().level) + "): ";
    _options.log(where + line);
}

void Autoplay::EndLevel() {
    // Drops the references, the tracker and the players. The LevelRun stays in _levels with the
    // outcome it had reached.
    _level.reset();
    if (_options.singleLevel) _finished = true;
}

// Brings the run up to date in a fixed order: targets, kills, shots, outcome, then limits. New
// spots and kills set progressAt before the stall limit is looked at, so a kill on the very frame
// the limit would strike still keeps the run going.
void Autoplay::FollowLevel(engine::Scene& scene, double time) {
    LevelScene& level = *_level;
    LevelRun& run = _levels.back();
    // A new firing spot does not wait for the interval: the targets are refreshed on the frame it
    // is noticed. Otherwise a refresh at 10.0 s is followed by one just after 12.0 s.
    if (time - level.refreshedAt > kRefreshSeconds || (level.truck && level.truck->GetTargetStep() != level.spot)) {
        level.tracker.Refresh(scene);
        level.refreshedAt = time;
        if (level.truck && level.truck->GetTargetStep() != level.spot) {
            level.spot = level.truck->GetTargetStep();
            level.progressAt = time;
            Note("at firing spot " + std::to_string(level.spot));
        }
    }
    level.tracker.Update(time);
    if (_options.measureSmoke) SampleSmoke(time);
    for (TrackedTarget& target : level.tracker.Targets()) {
        // seenDead lets each death through once; without it a dead target would be reported on
        // every frame and keep pushing progressAt forward.
        if (target.seenDead || target.IsAlive()) continue;
        target.seenDead = true;
        level.progressAt = time;
        Note("destroyed " + target.name);
    }
    if (const ReloadController* reload = level.reload.Get()) {
        // Counts the change from ready to reloading, not the taps, so a tap that fired nothing
        // adds no shot.
        if (level.reloadWasReady && !reload->IsReload()) {
            ++run.shots;
            const std::string& target = level.gun ? level.gun->LastTarget() : level.drone ? level.drone->LastTarget() : "";
            Note("shot " + std::to_string(run.shots) + (target.empty() ? "" : " at " + target));
        }
        level.reloadWasReady = reload->IsReload();
    }

    // The last end screen shown decides: a loss during the win delay ends on the lose screen.
    const bool won = DataState::GameState == GameState::WIN;
    const bool lost = DataState::GameState == GameState::LOSE;
    // Passes once per outcome, as the recorded one then matches the state. If WIN gives way to
    // LOSE it passes again and replaces the outcome, the end time and the reason.
    if ((won && run.outcome != LevelRun::Outcome::Win) || (lost && run.outcome != LevelRun::Outcome::Lose)) {
        run.outcome = won ? LevelRun::Outcome::Win : LevelRun::Outcome::Lose;
        run.endTime = time;
        run.reason.clear();
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", run.Seconds(time));
        if (lost) {
            // Each dead one overwrites the text, so of several the last in the list is named. One
            // whose object is already gone has no name to give and is passed over.
            for (const ProtectedThing& thing : level.tracker.Protected()) {
                if (thing.IsAlive() || !thing.object) continue;
                run.reason = (thing.hostages ? "hostages were killed: " : "an ally was destroyed: ") + thing.object->Name();
            }
            const HealthPlayerBarController* health = level.health.Get();
            if (run.reason.empty() && health && health->IsDie()) run.reason = "the truck was destroyed";
            if (run.reason.empty()) run.reason = "the level was lost";
        }
        Note((won ? "won" : "lost: " + run.reason) + " after " + seconds + " s and " + std::to_string(run.shots) +
             " shots");
    }
    if (!_options.singleLevel) return;
    if (level.endPressedAt >= 0.0 && time - level.endPressedAt > kLeaveSeconds) {
        // Added to the text, not put in its place, so the cause of a loss is kept; after a win
        // this text alone makes Won() false. A button pressed at 40.0 s has until 45.0 s to take
        // effect.
        run.reason += run.reason.empty() ? "" : "; ";
        run.reason += "the end screen's button did not leave the level";
        _finished = true;
    } else if (run.outcome == LevelRun::Outcome::Unfinished) {
        char limit[96];
        // Counted from StartLevel, so time on the main menu is included: by default a level
        // started at 20 s is given up after 620 s. The stall limit below strikes only during play,
        // but its clock also runs on from the last kill or new spot through other states.
        if (time - run.startTime > _options.levelSecondsLimit) {
            std::snprintf(limit, sizeof limit, "no outcome after %.0f s", _options.levelSecondsLimit);
        } else if (DataState::IsPlaying() && time - level.progressAt > _options.stallSecondsLimit) {
            std::snprintf(limit, sizeof limit, "nothing destroyed for %.0f s", _options.stallSecondsLimit);
        } else {
            return;
        }
        run.reason = limit;
        _finished = true;
    }
}

void Autoplay::SampleSmoke(double time) {
    LevelScene& level = *_level;
    const engine::Camera* camera = engine::Camera::main();
    // A frame that is skipped leaves smokeSampledAt alone, so sampling resumes on the first frame
    // that has both play and a camera.
    if (!DataState::IsPlaying() || !camera || time - level.smokeSampledAt < kSmokeSampleSeconds) return;
    level.smokeSampledAt = time;
    // The targets the player is to shoot at now: those of the spot (all from the drone).
    std::vector<std::pair<std::string, engine::Vector3>> targets;
    for (const TrackedTarget& target : level.tracker.Targets()) {
        if (target.IsAlive() && (!level.truck || target.StepIndex() == level.spot))
            targets.emplace_back(target.name, target.position);
    }
    _levels.back().smoke.Sample(*camera, _screenSize, time, targets);
}

bool Autoplay::Won() const {
    // The outcome alone is not enough: FollowLevel leaves a reason on a won run whose end screen
    // did not give way.
    return !_levels.empty() && _levels.front().outcome == LevelRun::Outcome::Win && _levels.front().reason.empty();
}

std::string Autoplay::FailureReason() const {
    if (_levels.empty()) return "no level scene was loaded";
    const LevelRun& run = _levels.front();
    if (Won()) return "";
    const std::string where = run.scene + " (level " + std::to_string(run.level) + ")";
    switch (run.outcome) {
        case LevelRun::Outcome::Lose: return where + " lost: " + run.reason;
        case LevelRun::Outcome::Win: return where + " won, but " + run.reason;
        case LevelRun::Outcome::Unfinished: break;
    }
    std::string reason = run.reason.empty() ? "the run stopped first" : run.reason;
    // Blocked() is asked of the live player, so this detail appears only if the level scene was
    // still up when the run stopped.
    if (_level && _level->gun && !_level->gun->Blocked().empty()) reason += " (" + _level->gun->Blocked() + ")";
    return where + " unfinished: " + reason;
}

std::string Autoplay::StatsJson(double now) const {
    std::string levels;
    for (const LevelRun& run : _levels) levels += (levels.empty() ? "" : ",") + run.ToJson(now);
    std::string json = "\"autoplay\":{";
    if (_options.singleLevel) {
        const char* outcome = _levels.empty() ? "unfinished" : LevelRun::OutcomeName(_levels.front().outcome);
        json += std::string("\"outcome\":\"") + (Won() ? "win" : outcome) + "\",";
    }
    // The brace after the array closes the autoplay object, which makes awake_bodies its neighbour
    // and not one of its members.
    json += "\"levels\":[" + levels + "]},\"awake_bodies\":" + std::to_string(_peakAwakeBodies);
    return json;
}

}  // namespace autoplay

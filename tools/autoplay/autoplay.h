#pragma once
// Autoplay: plays the game through the pointer, as a player's finger would.
// Between the host's input and each frame it feeds pointer events into the
// engine's input state — taps on buttons at their screen rectangles, drags
// that aim — and it never calls the game to act: it presses Play on the main
// menu, aims the truck's gun (or the drone's rig on bonus levels) at the
// targets of the current firing spot and fires when reloaded, closes the
// advertisement over the end screens, and presses Continue or Retry. It reads
// the scene freely to work out the aim, but aims only at the targets it sees
// on the screen (by sight, the default), as a person would.
//
//   Autoplay autoplay(options);
//   every frame: input.BeginFrame(); host.PollEvents(input);
//                autoplay.BeforeFrame(engine); engine.Frame(dt); autoplay.AfterFrame(engine);
//
// With `singleLevel` it plays the first level scene to its end (its end screen's
// button pressed and the scene left) and then reports Finished().

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/level_run.h"
#include "tools/autoplay/pointer_gestures.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace autoplay {

struct AutoplayOptions {
    /// Play the first level to its end, then finish.
    bool singleLevel = false;
    /// Shoot at the hostages instead of the targets (a test of the loss).
    bool aimAtHostages = false;
    /// From this firing spot on (1: from Play), leave the gun alone, as a
    /// player who put the phone down would: a test of the enemies' threat.
    /// 0: play on. The end screens are still answered.
    int idleFromSpot = 0;
    /// Measure the smoke on the screen while playing (SmokeMeter, every 0.1 s of play).
    bool measureSmoke = false;
    /// Aim only at targets seen on the screen (Sight), as a player would: a
    /// target out of view or hidden behind the ground holds the truck at its
    /// spot; from the drone, look around (toward the lit target arrow) for one.
    /// False: at every target of the spot, seen or not.
    bool bySight = true;
    /// Game seconds a level may take without ending before a single-level run gives up.
    double levelSecondsLimit = 600.0;
    /// Game seconds of play without a kill (or a new firing spot) before a
    /// single-level run gives up on a level it cannot finish.
    double stallSecondsLimit = 150.0;
    /// Receives one line per step of play ("Level3 (level 3): fired at tank 1"); may be empty.
    std::function<void(const std::string&)> log;
};

class Autoplay {
public:
    explicit Autoplay(AutoplayOptions options = {});
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Feeds this frame's pointer events (after the host's, before Frame).
    void BeforeFrame(engine::Engine& engine);
    /// Follows the scene after the frame: levels starting and ending, their outcome, shots.
    void AfterFrame(engine::Engine& engine);

    /// A single-level run is over.
    bool Finished() const { return _finished; }
    /// A single-level run won its level.
    bool Won() const;
    /// Why a single-level run did not win, naming the level ("" when it won).
    std::string FailureReason() const;
    const std::vector<LevelRun>& Levels() const { return _levels; }
    /// Members for the --stats line: "autoplay":{...},"awake_bodies":<peak>.
    std::string StatsJson(double now) const;

private:
    struct LevelScene;

    void StartLevel(engine::Scene& scene, double time);
    void EndLevel();
    /// One decision while the finger is free.
    void Decide(engine::Scene& scene, double time);
    void FollowLevel(engine::Scene& scene, double time);
    void SampleSmoke(double time);
    void Note(const std::string& line) const;

    AutoplayOptions _options;
    PointerGestures _finger;
    engine::Vector2 _screenSize{0.0f};
    std::unique_ptr<LevelScene> _level;  // while a level scene is live
    std::vector<LevelRun> _levels;
    std::optional<std::chrono::steady_clock::time_point> _loadingSince;
    size_t _peakAwakeBodies = 0;
    bool _finished = false;
};

}  // namespace autoplay

#pragma once
// LevelRun: one level as the autoplay played it — which level and scene, how
// it ended and why, how long it took in game seconds, how many shots were
// fired, how long the scene took to load (real milliseconds, from the
// loading screen to the level's first frame), and, when measured, its smoke.

#include <string>

#include "tools/autoplay/smoke_meter.h"

namespace autoplay {

struct LevelRun {
    enum class Outcome { Unfinished, Win, Lose };

    int level = 0;  // the stored level when the scene started
    std::string scene;
    Outcome outcome = Outcome::Unfinished;
    std::string reason;  // why it was lost or left unfinished
    double startTime = 0.0;  // game seconds
    double endTime = -1.0;   // game seconds when the win or lose screen came up
    int shots = 0;
    double loadMs = 0.0;
    SmokeMeter smoke;  // sampled when the autoplay measures smoke

    double Seconds(double now) const { return (endTime >= 0.0 ? endTime : now) - startTime; }
    static const char* OutcomeName(Outcome outcome);
    /// One JSON object; `now` stands for the end of an unfinished level.
    std::string ToJson(double now) const;
};

}  // namespace autoplay

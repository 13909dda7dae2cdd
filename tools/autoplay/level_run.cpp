/*
 * Writes one level's record as a single JSON object, joined by hand from text pieces, with the
 * outcome as a fixed lowercase word.
 */
#include "tools/autoplay/level_run.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace autoplay {

const char* LevelRun::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win: return "win";
        case Outcome::Lose: return "lose";
        case Outcome::Unfinished: break;
    }
    return "unfinished";
}

std::string LevelRun::ToJson(double now) const {
    char seconds[32], load[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", Seconds(now));
    std::snprintf(load, sizeof load, "%.1f", loadMs);
    // Scene and reason pass through the JSON library so that quotes and backslashes in them are
    // escaped; the smoke part brings its own comma and appears only when samples exist.
    return "{\"level\":" + std::to_string(level) + ",\"scene\":" + nlohmann::json(scene).dump() +
           ",\"outcome\":\"" + OutcomeName(outcome) + "\",\"reason\":" + nlohmann::json(reason).dump() +
           ",\"seconds\":" + seconds + ",\"shots\":" + std::to_string(shots) + ",\"load_ms\":" + load +
           (smoke.Samples() ? "," + smoke.Json() : "") + "}";
}

}  // namespace autoplay

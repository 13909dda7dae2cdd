#pragma once
// The end state of a run, to compare two runs (a recording and its replay):
// the stored progress and a hash of it together with the scene's name and the
// positions and rotations of the scene's bodies, bit for bit. Headless runs
// with the same inputs and seed end with the same hash.

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace autoplay {

class StateHash {
public:
    /// FNV-1a over the progress, the scene's name and every body's pose, in hierarchy order.
    static uint64_t Of(const engine::Scene& scene);
    /// JSON members for --stats: "scene":"<name>","progress":{...},"state_hash":"<16 hex digits>".
    static std::string StatsJson(const engine::Scene& scene);
};

}  // namespace autoplay

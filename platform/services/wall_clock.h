#pragma once
// The local date and time as the platform services see it (notification fire
// times). Tests set it to move between "starts" of the game.

#include <chrono>
#include <optional>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    WallClock() = delete;

    static TimePoint Now();
    /// Makes Now() return `time` until cleared with nullopt (tests).
    static void Override(std::optional<TimePoint> time);
};

}  // namespace engine

/*
 * Keeps one optional override in a function-local static; Now returns it while it is set and the
 * system clock otherwise.
 */
#include "platform/services/wall_clock.h"

namespace engine {
namespace {

std::optional<WallClock::TimePoint>& Overridden() {
    static std::optional<WallClock::TimePoint> time;
    return time;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
    return Overridden().value_or(std::chrono::system_clock::now());
}

void WallClock::Override(std::optional<TimePoint> time) {
    Overridden() = time;
}

}  // namespace engine

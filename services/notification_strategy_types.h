#pragma once
// Which series of reminders a strategy schedules, in days after scheduling:
// SHORT 1, 3, 7 — LONG 3, 7, 30 — MIXED 1, 3, 7, 14, 30.

#include <cstdint>

namespace Assets::Scripts::Notifications {

enum class NotificationStrategyTypes : int32_t {
    SHORT = 0,
    LONG = 1,
    MIXED = 2,
};

}  // namespace Assets::Scripts::Notifications

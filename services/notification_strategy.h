#pragma once
// A series of reminders to schedule: its kind, whether pending ones are
// cancelled first, and the title and text every reminder of it shows.

#include <string>

#include "services/notification_strategy_types.h"

namespace Assets::Scripts::Notifications {

struct NotificationStrategy {
    NotificationStrategyTypes Type = NotificationStrategyTypes::SHORT;
    bool CancelExisting = true;
    std::string Title;
    std::string Text;
};

}  // namespace Assets::Scripts::Notifications

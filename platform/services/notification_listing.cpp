/*
 * Opens the preference store, streams the pending list to standard output and closes the store
 * again; a failed stream gives status 1.
 */
#include "platform/services/notification_listing.h"

#include <iostream>

#include "platform/prefs/player_prefs.h"
#include "platform/services/local_notifications.h"

namespace engine {

int PrintPendingNotifications(const std::filesystem::path& dataDir) {
    PlayerPrefs::Open(dataDir);
    LocalNotifications::WritePendingList(std::cout);
    PlayerPrefs::Close();
    return std::cout.good() ? 0 : 1;
}

}  // namespace engine

#pragma once
// `artillery --list-notifications`: prints the reminders scheduled in the
// preference store of a data folder and changes nothing.

#include <filesystem>

namespace engine {

/// Writes the list to standard output; returns the process exit status.
int PrintPendingNotifications(const std::filesystem::path& dataDir);

}  // namespace engine

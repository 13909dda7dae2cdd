#pragma once
// The artillery command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class HostKind { Window, Offscreen, Headless };

struct CommandLine {
    HostKind host = HostKind::Window;
    std::string scene = "Loading";
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    uint64_t seed = 0;
    std::string dataDir;  // empty: the platform's per-user folder
    std::string contentDir;  // empty: next to the executable
    std::optional<int> level;
    std::string screenshot;
    bool autoplay = false;
    std::string record;
    std::string replay;
    bool stats = false;
    bool listNotifications = false;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
};

/// Parses argv; on a bad argument returns false with a message in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string CommandLineUsage();

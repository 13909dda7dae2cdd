#pragma once
// Runs the game executable headless for the end-to-end tests and reads what
// it reports: the exit status, everything it wrote, and its --stats line.

#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

struct ArtilleryRun {
    int exitCode = -1;
    std::string output;     // stdout and stderr together
    nlohmann::json stats;   // the --stats line; null when there was none

    /// `arguments` follow "artillery --headless --seed 1 --stats".
    static ArtilleryRun Run(const std::string& arguments);
    /// The same run inside a shell command: "{game}" in `shell` stands for the
    /// game's command line (a run in a namespace of its own, on a prepared folder).
    static ArtilleryRun RunInShell(const std::string& shell, const std::string& arguments);
    /// Starts the game the same way, reads its output until a line contains
    /// `line`, then kills it with SIGKILL. False when it ended before that.
    static bool KillWhenLogged(const std::string& arguments, const std::string& line, std::string* output = nullptr);

    /// The autoplay's levels, in order.
    const nlohmann::json& Levels() const { return stats["autoplay"]["levels"]; }
};

/// The money a win of `level` pays: 25–31 on levels 1 and 2, 50–64 after.
bool IsWinReward(int level, int reward);

}  // namespace e2e

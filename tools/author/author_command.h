#pragma once
// The authoring tool is a set of sub-commands ("fracture", "prefracture",
// "validate", "bake", ...). Each lives in its own file and registers itself
// with RIDGEFIRE_AUTHOR_COMMAND, so adding one touches nothing else.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace author {

/// Runs one sub-command with the arguments that follow its name.
/// Returns the process exit status; errors are written to stderr.
using CommandFn = int (*)(std::span<const std::string> args);

struct Command {
    std::string_view name;
    std::string_view usage;  // one line: the arguments after the name
    CommandFn run;
};

/// Every registered command, in registration order.
std::vector<Command>& Commands();

struct CommandRegistration {
    CommandRegistration(std::string_view name, std::string_view usage, CommandFn run) {
        Commands().push_back({name, usage, run});
    }
};

}  // namespace author

#define RIDGEFIRE_AUTHOR_COMMAND(NAME, USAGE, FN) \
    static const ::author::CommandRegistration authorCommand_##FN{NAME, USAGE, FN}

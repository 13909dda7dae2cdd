// artillery-author: the game's authoring tool (content baking, prefracture,
// validation, fracture experiments). See each *_command.cpp for one verb.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/author/author_command.h"

namespace author {

// Holding the list in a function-local static builds it on the first call, so code that adds a
// command while another translation unit initialises its statics still finds a constructed vector.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace author

namespace {

void PrintUsage() {
    std::fprintf(stderr, "usage: artillery-author <command> [arguments]\n\ncommands:\n");
    for (const auto& command : author::Commands()) {
        // The explicit length lets the text be printed without relying on a terminating zero, and
        // the precision argument of %.*s has to be an int.
        std::fprintf(stderr, "  %.*s %.*s\n", int(command.name.size()), command.name.data(),
                     int(command.usage.size()), command.usage.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage();
        return 0;
    }
    // argc is at least 2 here, so a bare command gives an empty list.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& command : author::Commands()) {
        if (command.name == name) return command.run(args);
    }
    std::fprintf(stderr, "artillery-author: unknown command '%s'\n", name.c_str());
    PrintUsage();
    return 2;
}

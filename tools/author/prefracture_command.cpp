// artillery-author prefracture: pre-breaks a building of a level. The object
// is broken the way the level's Prefracture says (or with its defaults), its
// fragments are written as meshes under resources/Prebroken/ and the scene
// file gets the held fragments beside the deactivated source. Running it again
// on the same object replaces the earlier result.

#include <charconv>
#include <cstdio>
#include <string>

#include "fracture/prebroken_store.h"
#include "tools/author/author_command.h"
#include "tools/author/author_support.h"

namespace {

constexpr const char* USAGE =
    "--scene NAME --object PATH [--content DIR] [--resources DIR] [--count N] [--seed S] "
    "[--inside-material PATH]";

using author::ParseNumber;

int Fail(const std::string& message) { return author::CommandFailure("prefracture", message); }

/// Empty on success, else what is wrong with the arguments.
std::string Parse(std::span<const std::string> args, PrebrokenRequest& request) {
    request.contentDir = "content";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--scene" && flag != "--object" && flag != "--content" &&
            flag != "--resources" && flag != "--count" && flag != "--seed" &&
            flag != "--inside-material") {
            return "unknown argument '" + flag + "'";
        }
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (flag == "--scene") request.scene = value;
        if (flag == "--object") request.objectPath = value;
        if (flag == "--content") request.contentDir = value;
        if (flag == "--resources") request.resourceDir = value;
        if (flag == "--inside-material") request.insideMaterial = value;
        if (flag == "--count") {
            int count = 0;
            if (!ParseNumber(value, count) || count < 1 || count > 1024) {
                return "--count must be a whole number from 1 to 1024, not '" + value + "'";
            }
            request.fragmentCount = count;
        }
        if (flag == "--seed" && !ParseNumber(value, request.seed)) {
            return "--seed must be a non-negative whole number, not '" + value + "'";
        }
    }
    if (request.scene.empty()) return "--scene is required";
    if (request.objectPath.empty()) return "--object is required";
    return {};
}

int RunPrefracture(std::span<const std::string> args) {
    PrebrokenRequest request;
    if (const std::string error = Parse(args, request); !error.empty()) {
        return Fail(error + "\nusage: artillery-author prefracture " + USAGE);
    }
    try {
        const PrebrokenResult result = PrebrokenStore::Run(request);
        for (const std::string& warning : result.warnings) {
            std::fprintf(stderr, "artillery-author prefracture: warning: %s\n", warning.c_str());
        }
        std::printf("%s: %s: %d fragments (%d merged into a neighbour) under \"%s\", meshes in %s\n",
                    request.scene.c_str(), request.objectPath.c_str(), result.fragmentCount,
                    result.merged, result.rootName.c_str(), result.meshFolder.c_str());
        return 0;
    } catch (const PrebrokenError& error) {
        return Fail(error.what());
    }
}

}  // namespace

RIDGEFIRE_AUTHOR_COMMAND("prefracture", USAGE, RunPrefracture);

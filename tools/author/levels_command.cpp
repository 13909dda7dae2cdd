// artillery-author levels: generates the level scenes of a content folder from
// their descriptions (SRC/levels/*.level.json and SRC/levels/catalog.json)
// into DST/scenes/<Name>.scene.json. A scene is generated again only when it
// is older than its description, the catalogue, the tool itself or the baked
// building meshes. Every building of a level is then pre-broken into held
// fragments (the prefracture command's store), seeded by the level.
//
// A description with a fault fails the command, and so does a building whose
// fragments fail their checks (the message names the level, the building and
// the fragment). A scene whose buildings cannot be broken because it does not
// load yet (a prefab it names is missing) is kept with its buildings whole,
// reported, and generated again next time: the content validation names what
// is missing, and the rest of the build goes on.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fracture/authoring_tool.h"
#include "fracture/prebroken_store.h"
#include "platform/content/content_fault.h"
#include "platform/content/mesh_file.h"
#include "platform/content/resource_cache.h"
#include "tools/author/author_command.h"
#include "tools/author/author_support.h"
#include "tools/author/level_catalog.h"
#include "tools/author/level_generator.h"
#include "tools/author/level_parser.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE = "SRC_CONTENT DST_CONTENT [--level NAME] [--force]";

int Fail(const std::string& message) {
    return author::CommandFailure("levels", message);
}

fs::file_time_type TimeOf(const fs::path& file) {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(file, error);
    return error ? fs::file_time_type::min() : time;
}

/// The newest file below a folder (none: the oldest time).
fs::file_time_type NewestBelow(const fs::path& folder) {
    fs::file_time_type newest = fs::file_time_type::min();
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) newest = std::max(newest, TimeOf(it->path()));
    }
    return newest;
}

/// Breaks each building of a generated scene in place; throws PrebrokenError.
void BreakBuildings(const fs::path& built, const std::string& scene,
                    const author::GeneratedLevel& level, uint64_t seed) {
    for (size_t i = 0; i < level.buildingPaths.size(); ++i) {
        PrebrokenRequest request;
        request.contentDir = built;
        request.scene = scene;
        request.objectPath = level.buildingPaths[i];
        request.seed = seed * 31u + i;
        const PrebrokenResult result = PrebrokenStore::Run(request);
        for (const std::string& warning : result.warnings) {
            std::fprintf(stderr, "%s: %s: %s\n", scene.c_str(), request.objectPath.c_str(),
                         warning.c_str());
        }
    }
}

/// Writes through a temporary file and a rename, so the game never reads half a scene.
void WriteScene(const engine::Json& scene, const fs::path& path) {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << scene.dump(1) << '\n';
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    fs::rename(temporary, path);
}

int Levels(std::span<const std::string> args) {
    std::vector<std::string> positional;
    std::string only;
    bool force = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--level" && i + 1 < args.size()) {
            only = args[++i];
        } else if (args[i] == "--force") {
            force = true;
        } else if (!args[i].empty() && args[i][0] == '-') {
            return Fail("unknown option " + args[i] + " (usage: levels " + USAGE + ")");
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return Fail(std::string("usage: levels ") + USAGE);
    const fs::path source = positional[0];
    const fs::path built = positional[1];
    const fs::path levelsDir = source / "levels";
    if (!fs::is_directory(levelsDir)) return Fail("no levels folder in '" + source.string() + "'");

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(levelsDir)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.ends_with(author::LevelParser::kExtension))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    int generated = 0;
    int upToDate = 0;
    int failed = 0;
    int whole = 0;
    try {
        const fs::path catalogFile = levelsDir / "catalog.json";
        const author::LevelCatalog catalog =
            author::LevelCatalog::Load(catalogFile, "levels/catalog.json");
        const author::LevelGenerator generator(catalog);
        // A tool whose build time cannot be told counts as newer than every scene.
        const fs::file_time_type toolTime =
            author::ToolBuildTime().value_or(fs::file_time_type::max());
        const fs::file_time_type inputsTime =
            std::max({toolTime, TimeOf(catalogFile),
                      NewestBelow(built / "resources" / "Models" / "buildings")});
        AuthoringTool::SetRunning(true);
        // Reading the built content's settings names the game's layers, which the
        // layer masks of the scenes being broken are read by.
        engine::ResourceCache(built).Settings();
        for (const fs::path& file : files) {
            const std::string display = "levels/" + file.filename().string();
            std::string name = file.filename().string();
            name.resize(name.size() - std::string(author::LevelParser::kExtension).size());
            if (!only.empty() && name != only) continue;
            const fs::path scene = built / "scenes" / (name + ".scene.json");
            if (!force && fs::exists(scene) && TimeOf(scene) > std::max(inputsTime, TimeOf(file))) {
                ++upToDate;
                continue;
            }
            try {
                const author::LevelDescription level =
                    author::LevelParser::ParseFile(file, display);
                const author::GeneratedLevel generatedLevel = generator.Generate(level);
                if (generatedLevel.road) {
                    const fs::path road =
                        built / "resources" / (generatedLevel.roadResource + ".mesh");
                    fs::create_directories(road.parent_path());
                    engine::WriteMeshFile(*generatedLevel.road, road);
                }
                WriteScene(generatedLevel.scene, scene);
                ++generated;
                try {
                    BreakBuildings(built, name, generatedLevel, level.seed);
                } catch (const PrebrokenError& error) {
                    // A scene that does not load yet is generated again next
                    // time; any other fault (a fragment that fails its checks)
                    // fails the build.
                    fs::last_write_time(scene, fs::file_time_type::min());
                    if (error.GetKind() != PrebrokenError::Kind::SceneDoesNotLoad) throw;
                    std::fprintf(stderr, "warning: %s; its buildings stay whole until it loads\n",
                                 error.what());
                    ++whole;
                }
            } catch (const std::exception& error) {
                std::fprintf(stderr, "%s\n", error.what());
                ++failed;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (!only.empty() && generated + upToDate + failed == 0)
        return Fail("no level named '" + only + "'");
    std::printf("levels: %d generated (%d with whole buildings), %d up to date, %d failed\n",
                generated, whole, upToDate, failed);
    return failed > 0 ? 1 : 0;
}

}  // namespace

RIDGEFIRE_AUTHOR_COMMAND("levels", USAGE, Levels);

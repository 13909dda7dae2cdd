// artillery-author validate: checks a built content folder the way the game
// will use it. Every scene and prefab must load (known types and fields,
// references that resolve, resources that exist); the scenes the game loads by
// name must be there; the files the game reads at start-up (app.json, ads.json)
// must read; and every level scene must pass the game's own checks
// (tools/author/level_checks.h). Prints one line per finding and exits 1 when
// there is any.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "enemies/explosive_controller.h"
#include "platform/app_config.h"
#include "platform/content/content_validator.h"
#include "platform/content/prefab.h"
#include "platform/content/resource_cache.h"
#include "platform/content/scene_loader.h"
#include "platform/host/app_paths.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "services/ads_configuration.h"
#include "tools/author/author_command.h"
#include "tools/author/level_checks.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE = "[CONTENT_DIR]";
constexpr int kLevelScenes = 22;
/// The straight shell enemy guns fire.
constexpr const char* kEnemyShellPrefab = "Prefabs/Bullets/bullet-classic";
constexpr const char* kShellPrefabs[] = {
    "Prefabs/Bullets/bullet-classic", "Prefabs/Bullets/bullet-big", "Prefabs/Bullets/bullet-fast",
    "Prefabs/Bullets/bullet-salve"};

/// The damage radius of a shell prefab (0 when it has none).
float BlastOf(engine::ResourceCache& cache, const char* path) {
    const auto prefab =
        std::static_pointer_cast<engine::Prefab>(cache.Load(path, typeid(engine::Prefab)));
    if (!prefab) return 0.0f;
    const auto* explosive = prefab->Root().GetComponentInChildren<ExplosiveController>(true);
    return explosive ? explosive->radiusEnemy : 0.0f;
}

/// The largest damage radius among the player's shells.
float ShellBlast(engine::ResourceCache& cache) {
    float blast = 0.0f;
    for (const char* path : kShellPrefabs) blast = std::max(blast, BlastOf(cache, path));
    return blast;
}

/// "LevelN" with N in 1..22, or 0.
int LevelNumber(const std::string& scene) {
    if (!scene.starts_with("Level") || scene.size() > 7) return 0;
    const std::string digits = scene.substr(5);
    if (digits.empty() || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int number = std::stoi(digits);
    return number <= kLevelScenes ? number : 0;
}

/// Runs one of the game's start-up readers; what it logs as an error when the
/// file is unusable becomes the finding of `file`.
template <class Read>
void CheckStartupFile(const std::string& file, Read read,
                      std::vector<engine::ContentFinding>& findings) {
    std::string problem;
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::Error && problem.empty()) problem = line;
    });
    const bool readable = read();
    engine::Log::SetSink(std::move(previous));
    if (!readable) findings.push_back({file, "", "", problem.empty() ? "cannot be read" : problem});
}

std::vector<engine::ContentFinding> GameChecks(const fs::path& contentDir) {
    std::vector<engine::ContentFinding> findings;
    const std::vector<std::string> scenes = engine::ListScenes(contentDir);
    const std::set<std::string> names(scenes.begin(), scenes.end());
    std::vector<std::string> required = {"Loading", "MainSceneLevelVideo"};
    for (int n = 1; n <= kLevelScenes; ++n) required.push_back("Level" + std::to_string(n));
    for (const std::string& name : required) {
        if (!names.count(name))
            findings.push_back(
                {"scenes/" + name + ".scene.json", "", "", "missing: the game loads this scene"});
    }

    CheckStartupFile("app.json", [&] { return engine::AppConfig::Load(contentDir); }, findings);
    CheckStartupFile(
        "ads.json",
        [&] { return Assets::Scripts::Ads::AdsConfiguration::Load(contentDir / "ads.json"); },
        findings);

    engine::ResourceCache cache(contentDir);
    const float shellBlast = ShellBlast(cache);
    const float enemyShellBlast = BlastOf(cache, kEnemyShellPrefab);
    for (const std::string& name : scenes) {
        const int number = LevelNumber(name);
        if (number == 0) continue;
        std::unique_ptr<engine::Scene> scene;
        try {
            const auto job = engine::BeginSceneLoad(cache, name);
            while (job->Advance() < 1.0f) {
            }
            scene = job->TakeScene();
        } catch (const engine::ContentError&) {
            continue;  // reported by the loader's own validation
        }
        author::LevelRules rules = author::LevelRules::ForScene(number);
        rules.shellBlast = shellBlast;
        rules.enemyShellBlast = enemyShellBlast;
        for (engine::ContentFinding& finding :
             author::LevelChecks::Check(*scene, "scenes/" + name + ".scene.json", rules)) {
            findings.push_back(std::move(finding));
        }
    }
    return findings;
}

int Validate(std::span<const std::string> args) {
    if (args.size() > 1 || (args.size() == 1 && args[0].starts_with("-"))) {
        std::fprintf(stderr, "usage: artillery-author validate %s\n", USAGE);
        return 2;
    }
    const fs::path contentDir = args.empty() ? engine::DefaultContentDir() : fs::path(args[0]);
    if (!fs::is_directory(contentDir / "scenes")) {
        std::fprintf(stderr, "artillery-author validate: no content folder at %s\n",
                     contentDir.string().c_str());
        return 2;
    }
    std::vector<engine::ContentFinding> findings = engine::ValidateContent(contentDir);
    for (engine::ContentFinding& finding : GameChecks(contentDir))
        findings.push_back(std::move(finding));
    for (const engine::ContentFinding& finding : findings)
        std::printf("%s\n", finding.ToString().c_str());
    if (findings.empty()) {
        std::printf("validate: %s is sound\n", contentDir.string().c_str());
        return 0;
    }
    std::fprintf(stderr, "validate: %zu finding%s in %s\n", findings.size(),
                 findings.size() == 1 ? "" : "s", contentDir.string().c_str());
    return 1;
}

}  // namespace

RIDGEFIRE_AUTHOR_COMMAND("validate", USAGE, Validate);

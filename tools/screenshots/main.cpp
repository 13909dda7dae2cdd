// screenshots: renders each level scene offscreen with the game's renderer and
// saves, per level, the main menu ("LevelNN-menu.png"), the aiming view at the
// first firing spot with the shot lined up on a target ("LevelNN-aim.png") and
// that shot landing ("LevelNN-shot.png"). Play is started by pressing the Play
// button with the pointer, as a player would; the aim is set on the gun's
// pivots and taken up by a short drag.
//
//   screenshots [--content DIR] [--out DIR] [--level N]... [--width W] [--height H]

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/data_state.h"
#include "core/level_handlers.h"
#include "enemies/target_to_kill.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/host/host.h"
#include "platform/input/input_state.h"
#include "platform/physics/terrain.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tools/author/level_ballistics.h"
#include "tools/author/level_terrain_probe.h"
#include "ui/in_game_controller.h"
#include "ui/main_menu_controller.h"
#include "weapons/artillery_controller.h"
#include "weapons/fire_button_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace {

namespace fs = std::filesystem;
using Assets::Scripts::Global::DataState;

constexpr double kFrame = 1.0 / 60.0;

struct Options {
    fs::path content = engine::DefaultContentDir();
    fs::path out = "screenshots";
    std::vector<int> levels;
    int width = 540;
    int height = 960;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "screenshots: %s\n", message.c_str());
    return 2;
}

class Session {
public:
    Session(engine::Host& host, engine::Engine& engine) : _host(host), _engine(engine) {}

    void Frames(int count, const std::vector<engine::InputEvent>& first = {}) {
        for (int i = 0; i < count; ++i) {
            engine::InputState& input = _engine.Input();
            input.BeginFrame();
            _host.PollEvents(input);
            if (i == 0) {
                for (const engine::InputEvent& event : first) input.Feed(event);
            }
            _engine.Frame(kFrame);
            _host.Render(_engine.ActiveScene());
        }
    }

    /// Runs frames until `done` or `seconds` have passed; whether it came true.
    template <class Done>
    bool Until(Done done, double seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    void Tap(const engine::Vector2& at) {
        Frames(1, {{engine::InputEventType::PointerDown, at, 0}});
        Frames(1, {{engine::InputEventType::PointerUp, at, 0}});
    }

    bool Save(const fs::path& file) {
        const bool saved = _host.SaveScreenshot(file);
        std::printf("%s %s\n", saved ? "wrote" : "could not write", file.string().c_str());
        return saved;
    }

private:
    engine::Host& _host;
    engine::Engine& _engine;
};

engine::Vector2 CentreOf(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

/// Lines the gun up on the first target of the truck's spot; false when none can be hit.
bool AimAtFirstTarget(engine::Scene& scene) {
    auto* truck = scene.FindObjectOfType<TruckArtilleryController>();
    auto* gun = truck ? truck->GetArtilleryController() : nullptr;
    const auto* terrain = scene.FindObjectOfType<engine::Terrain>();
    if (!gun || !terrain) return false;
    const author::TerrainProbe ground(terrain->transform().Position(), terrain->Size(),
                                      terrain->HeightmapResolution(), terrain->Heights());
    const author::GunReach reach(*gun, truck->transform(), &ground);
    for (TargetToKill* target : scene.FindObjectsOfType<TargetToKill>()) {
        if (target->stepIndex != truck->GetTargetStep()) continue;
        std::string why;
        const auto shot = reach.Aim(
            target->transform().Position() + engine::Vector3(0.0f, 1.0f, 0.0f), 1.5f, &why);
        if (!shot) continue;
        reach.Muzzle(shot->yaw, shot->pitch, nullptr);
        return true;
    }
    return false;
}

bool ShootLevel(Session& session, engine::Engine& engine, int level, const Options& options) {
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d", level);
    const fs::path base = options.out / name;
    if (!engine::SceneManager::LoadScene("Level" + std::to_string(level))) return false;
    session.Frames(90);
    bool ok = session.Save(base.string() + "-menu.png");

    engine::Scene& scene = engine.ActiveScene();
    auto* menu = scene.FindObjectOfType<Assets::Scripts::Controllers::UI::MainMenuController>();
    if (!menu || !menu->playButton.Get())
        return Fail("Level" + std::to_string(level) + ": no Play button") == 0;
    session.Tap(CentreOf(*menu->playButton.Get()));
    if (!session.Until([] { return DataState::IsPlaying(); }, 10.0)) {
        std::fprintf(stderr, "screenshots: Level%d: play did not start\n", level);
        return false;
    }
    const engine::Vector2 middle{float(options.width) * 0.5f, float(options.height) * 0.6f};
    if (AimAtFirstTarget(engine.ActiveScene())) {
        // A still drag takes up the new aim: power and the dotted path follow the barrel.
        session.Frames(1, {{engine::InputEventType::PointerDown, middle, 0}});
        session.Frames(2);
        session.Frames(1, {{engine::InputEventType::PointerUp, middle, 0}});
    }
    // The in-game display slides in over its first second of play and settles in the next.
    session.Frames(120);
    ok = session.Save(base.string() + "-aim.png") && ok;

    auto* display =
        engine.ActiveScene().FindObjectOfType<Assets::Scripts::Controllers::UI::InGameController>();
    FireButtonController* fire = display ? display->fireButtonController.Get() : nullptr;
    if (fire && fire->button.Get()) {
        if (auto* rect = fire->button->GetComponent<engine::RectTransform>())
            session.Tap(CentreOf(*rect));
    }
    session.Frames(100);
    return session.Save(base.string() + "-shot.png") && ok;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + arg;
            return false;
        }
        const std::string value = argv[++i];
        int number = 0;
        const bool numeric =
            std::from_chars(value.data(), value.data() + value.size(), number).ec == std::errc() &&
            number > 0;
        if (arg == "--content") {
            options.content = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--level" && numeric && number <= 22) {
            options.levels.push_back(number);
        } else if (arg == "--width" && numeric) {
            options.width = number;
        } else if (arg == "--height" && numeric) {
            options.height = number;
        } else {
            error = "bad argument " + arg + " " + value;
            return false;
        }
    }
    if (options.levels.empty()) {
        for (int n = 1; n <= 22; ++n) options.levels.push_back(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr,
                     "usage: screenshots [--content DIR] [--out DIR] [--level N]... [--width W] "
                     "[--height H]\n");
        return Fail(error);
    }
    std::error_code ignored;
    fs::create_directories(options.out, ignored);
    engine::HostOptions hostOptions;
    hostOptions.width = options.width;
    hostOptions.height = options.height;
    std::unique_ptr<engine::Host> host = engine::CreateOffscreenHost(hostOptions, &error);
    if (!host) return Fail(error);

    int failures = 0;
    for (int level : options.levels) {
        // Each level from a fresh store, at the stored level that loads its scene.
        const fs::path data =
            fs::temp_directory_path() / ("ridgefire-screenshots-" + std::to_string(level));
        fs::remove_all(data, ignored);
        fs::create_directories(data, ignored);
        engine::PlayerPrefs::Open(data);
        engine::PlayerPrefs::SetInt("CurrentLevel", level);
        // The shop and shell-switch hints are done, so the views show the level itself.
        engine::PlayerPrefs::SetInt("purchased-missile-key", 1);
        engine::PlayerPrefs::SetInt("tap-to-switch-key", 1);
        {
            engine::EngineOptions engineOptions;
            engineOptions.headless = true;
            engineOptions.seed = 1;
            engineOptions.contentDir = options.content;
            engineOptions.dataDir = data;
            engine::Engine engine(engineOptions);
            // As the loading scene leaves each level: fresh level data, the main menu.
            Assets::Scripts::Utils::LevelHandlers::ResetInstance();
            DataState::GameState = Assets::Scripts::Models::Enums::GameState::MAIN_MENU;
            Session session(*host, engine);
            if (!ShootLevel(session, engine, level, options)) ++failures;
        }
        engine::PlayerPrefs::Close();
        fs::remove_all(data, ignored);
    }
    return failures == 0 ? 0 : 1;
}

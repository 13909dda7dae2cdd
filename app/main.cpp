// artillery: the game. Parses the command line, opens the preference store,
// starts the engine on the chosen host and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame_stats.h"
#include "platform/app_config.h"
#include "platform/application.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/host/host.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/services/notification_listing.h"
#include "platform/time.h"

namespace {

// A run without a display (headless, offscreen) with neither --frames nor --seconds
// stops after this much game time.
constexpr double kDefaultHeadlessSeconds = 10.0;

int Fail(const std::string& message) {
    std::fprintf(stderr, "artillery: %s\n", message.c_str());
    return 1;
}

std::unique_ptr<engine::Host> CreateHost(const CommandLine& command,
                                         const std::filesystem::path& dataDir, std::string& error) {
    engine::HostOptions options;
    options.width = command.width;
    options.height = command.height;
    options.fullscreen = command.fullscreen;
    options.screenshotDir = dataDir;
    switch (command.host) {
        case HostKind::Headless:
            return engine::CreateHeadlessHost(options);
        case HostKind::Offscreen:
            return engine::CreateOffscreenHost(options, &error);
        case HostKind::Window:
            break;
    }
    auto host = engine::CreateWindowHost(options, &error);
    if (!host) error += " (run with --offscreen or --headless where there is no display)";
    return host;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), command, error)) {
        if (error.empty()) {
            std::fputs(CommandLineUsage().c_str(), stdout);
            return 0;
        }
        std::fputs(CommandLineUsage().c_str(), stderr);
        return Fail(error);
    }

    const std::filesystem::path contentDir = command.contentDir.empty()
                                                 ? engine::DefaultContentDir()
                                                 : std::filesystem::path(command.contentDir);
    if (!std::filesystem::is_directory(contentDir / "scenes")) {
        return Fail("content folder not found: " + contentDir.string());
    }
    engine::AppConfig::Load(contentDir);
    const std::filesystem::path dataDir =
        command.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(command.dataDir);
    std::error_code dirError;
    std::filesystem::create_directories(dataDir, dirError);
    if (dirError)
        return Fail("cannot create data folder " + dataDir.string() + ": " + dirError.message());
    if (command.listNotifications) return engine::PrintPendingNotifications(dataDir);
    if (!engine::SceneExists(contentDir, command.scene)) {
        return Fail("no scene named \"" + command.scene + "\"");
    }

    engine::PlayerPrefs::Open(dataDir);
    if (command.level) engine::PlayerPrefs::SetInt("CurrentLevel", *command.level);

    std::string hostError;
    std::unique_ptr<engine::Host> host = CreateHost(command, dataDir, hostError);
    if (!host) {
        engine::PlayerPrefs::Close();
        return Fail(hostError);
    }
    engine::EngineOptions options;
    options.headless = host->UsesFixedFrameTime();
    options.seed = command.seed;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    int exitCode = 0;
    {
        engine::Engine engine(options);
        if (!engine::SceneManager::LoadScene(command.scene)) {
            return Fail("scene \"" + command.scene + "\" could not be loaded");
        }
        double limitSeconds = command.seconds.value_or(0.0);
        // Runs without a display have nobody to close them.
        if (!command.seconds && !command.frames && host->UsesFixedFrameTime() &&
            !command.autoplay) {
            limitSeconds = kDefaultHeadlessSeconds;
        }
        FrameStats stats;
        auto last = std::chrono::steady_clock::now();
        for (int64_t frame = 0;; ++frame) {
            if (command.frames && frame >= *command.frames) break;
            if (limitSeconds > 0.0 && engine::Time::timeAsDouble() >= limitSeconds - 1e-9) break;
            if (engine::Application::QuitRequested()) break;
            const auto begin = std::chrono::steady_clock::now();
            engine.Input().BeginFrame();
            if (!host->PollEvents(engine.Input())) break;
            if (host->IsPaused()) {
                // In the background: no simulation, nothing drawn, and the time away
                // neither counts as a frame nor reaches the game as one long frame.
                last = std::chrono::steady_clock::now();
                --frame;
                continue;
            }
            const double delta = std::chrono::duration<double>(begin - last).count();
            last = begin;
            engine.Frame(delta);
            host->Render(engine.ActiveScene());
            const auto end = std::chrono::steady_clock::now();
            stats.AddFrame(std::chrono::duration<double>(end - begin).count(),
                           engine.ActiveScene().ObjectCount(), engine.Physics().BodyCount(),
                           host->DrawCalls());
        }
        if (!command.screenshot.empty() && !host->SaveScreenshot(command.screenshot)) {
            exitCode =
                Fail(host->IsHeadless() ? "no frame to save as " + command.screenshot +
                                              " (headless runs draw nothing)"
                                        : "cannot save the screenshot " + command.screenshot);
        }
        if (command.stats) std::printf("%s\n", stats.ToJson(engine::Time::timeAsDouble()).c_str());
        if (engine::Application::QuitRequested()) exitCode = engine::Application::ExitCode();
    }
    engine::PlayerPrefs::Close();
    return exitCode;
}

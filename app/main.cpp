// artillery: the game. Parses the command line, opens the preference store,
// starts the engine on the chosen host and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/frame_stats.h"
#include "core/level_database.h"
#include "platform/app_config.h"
#include "platform/application.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/host/frame_loop.h"
#include "platform/host/host.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_state.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/services/notification_listing.h"
#include "platform/time.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/state_hash.h"
#include "ui/save_notice_view.h"

namespace {

// A run without a display (headless, offscreen) with neither --frames nor --seconds
// stops after this much game time.
constexpr double kDefaultHeadlessSeconds = 10.0;

// Returns 1 so that callers can report and set the exit status in one expression. It writes to
// stderr, which leaves stdout to the --stats line.
int Fail(const std::string& message) {
    std::fprintf(stderr, "artillery: %s\n", message.c_str());
    return 1;
}

// Returns null on failure, with the reason in error where the host's factory takes it. Only the
// window case adds the hint about running without a display.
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

// One run of the game: the engine on its host, and what the command line
// added (autoplay, replay, recording, stats).
struct GameRun {
    GameRun(CommandLine commandLine, std::unique_ptr<engine::Host> runHost,
            std::optional<engine::ScriptedInput> replayInput, const engine::EngineOptions& options)
        : command(std::move(commandLine)),
          host(std::move(runHost)),
          replay(std::move(replayInput)),
          engine(std::make_unique<engine::Engine>(options)) {}

    void Begin();
    /// One frame; false once the run is over.
    bool Frame();
    /// Saves what the command line asked for; the exit status.
    int Finish();

    CommandLine command;
    // Declared before engine, so the engine is built after its host and destroyed before it,
    // members being destroyed in reverse order.
    std::unique_ptr<engine::Host> host;
    std::optional<engine::ScriptedInput> replay;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<autoplay::Autoplay> player;
    engine::InputRecorder recorder;
    FrameStats stats;
    // In game seconds, not wall-clock time; 0 means no time limit.
    double limitSeconds = 0.0;
    // True when neither --seconds nor --frames was given. It stays true when Begin sets the
    // default limit, as it records what the user asked for.
    bool unlimited = false;
    // Counts simulated frames only; calls made while the host is paused do not advance it.
    int64_t frame = 0;
    int exitCode = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

void GameRun::Begin() {
    limitSeconds = command.seconds.value_or(0.0);
    // Runs without a display have nobody to close them; a replay ends with its
    // last event, an autoplay of one level with that level.
    unlimited = !command.seconds && !command.frames;
    // Autoplay and replay are left out because each has its own end, tested at the bottom of
    // Frame; the default limit could cut them short.
    if (unlimited && host->UsesFixedFrameTime() && !command.autoplay && !replay) {
        limitSeconds = kDefaultHeadlessSeconds;
    }
    if (command.autoplay) {
        autoplay::AutoplayOptions playOptions;
        playOptions.singleLevel = command.level.has_value();
        playOptions.log = [](const std::string& line) { std::fprintf(stderr, "autoplay: %s\n", line.c_str()); };
        player = std::make_unique<autoplay::Autoplay>(playOptions);
    }
    // Stamped again here so that the time spent loading the scene since construction does not
    // become part of the first frame's delta.
    last = std::chrono::steady_clock::now();
}

bool GameRun::Frame() {
    // Tested before any work, so --frames 2 runs frames at counts 0 and 1 and the third call ends
    // the run.
    if (command.frames && frame >= *command.frames) return false;
    // Summed frame steps can fall a hair short of the limit. At a limit of 10, a clock at
    // 9.9999999999 already counts as reached; without the tolerance one extra frame would run.
    if (limitSeconds > 0.0 && engine::Time::timeAsDouble() >= limitSeconds - 1e-9) return false;
    if (engine::Application::QuitRequested()) return false;
    const auto begin = std::chrono::steady_clock::now();
    // Must come before PollEvents, which delivers this frame's events into the same input state.
    engine->Input().BeginFrame();
    if (!host->PollEvents(engine->Input())) return false;
    if (host->IsPaused()) {
        // In the background: no simulation, nothing drawn, and the time away
        // neither counts as a frame nor reaches the game as one long frame.
        last = std::chrono::steady_clock::now();
        return true;
    }
    ++frame;
    // Measured from the start of the previous frame to the start of this one, so it covers
    // rendering and any waiting in between, unlike the time given to the stats.
    const double delta = std::chrono::duration<double>(begin - last).count();
    last = begin;
    // The autoplay's own thinking is not part of the game's frame time.
    const auto playBegin = std::chrono::steady_clock::now();
    if (replay) {
        // The clock still shows the previous frame here, while recording stamps input after
        // engine->Frame has moved it on. Adding one fixed step looks up the events for the time
        // this frame is about to reach.
        replay->Apply(engine->Input(), engine::Time::timeAsDouble() + engine::Time::kHeadlessFrameTime);
    }
    if (player) player->BeforeFrame(*engine);
    const auto playTime = std::chrono::steady_clock::now() - playBegin;
    engine->Frame(delta);
    if (!command.record.empty()) {
        recorder.CaptureFrame(engine->Input(), engine::Time::timeAsDouble());
    }
    host->Render(engine->ActiveScene());
    const auto end = std::chrono::steady_clock::now();
    // Autoplay and replay work is taken out: 16 ms in all with 4 ms of it theirs is stored as 12
    // ms. AfterFrame runs after the end stamp and is not counted either.
    stats.AddFrame(std::chrono::duration<double>(end - begin - playTime).count(),
                   engine->ActiveScene().ObjectCount(), engine->Physics().BodyCount(),
                   host->DrawCalls());
    if (player) player->AfterFrame(*engine);
    if (player && player->Finished()) return false;
    // In a run without fixed frame time, or with an explicit limit, the game goes on after the
    // last replayed event.
    if (replay && replay->Finished() && unlimited && host->UsesFixedFrameTime()) return false;
    return true;
}

// Needs the engine alive, since the stats read its active scene. A failed save is reported but
// does not stop the steps after it, so a bad recording path still leaves the screenshot and the
// stats line.
int GameRun::Finish() {
    int exitCode = 0;
    if (!command.record.empty()) {
        try {
            recorder.Script().Save(command.record);
        } catch (const engine::InputScriptError& scriptError) {
            exitCode = Fail(scriptError.what());
        }
    }
    if (!command.screenshot.empty() && !host->SaveScreenshot(command.screenshot)) {
        exitCode = Fail(host->IsHeadless() ? "no frame to save as " + command.screenshot +
                                                 " (headless runs draw nothing)"
                                           : "cannot save the screenshot " + command.screenshot);
    }
    if (command.stats) {
        // These are bare JSON members without the outer braces, which ToJson supplies. Strings go
        // through nlohmann's dump, which adds the quotes and escapes.
        std::string extra = autoplay::StateHash::StatsJson(engine->ActiveScene());
        extra += ",\"store\":{\"problem\":" +
                 nlohmann::json(engine::PlayerPrefs::SaveProblem()).dump() +
                 ",\"waiting\":" + std::to_string(engine::PlayerPrefs::PendingTransactions()) +
                 ",\"shown\":" + nlohmann::json(SaveNoticeView::LastShown()).dump() + "}";
        if (player) extra += "," + player->StatsJson(engine::Time::timeAsDouble());
        std::printf("%s\n", stats.ToJson(engine::Time::timeAsDouble(), extra).c_str());
        // Output to a pipe is buffered, so the line is pushed out before the engine is torn down.
        std::fflush(stdout);
    }
    if (engine::Application::QuitRequested()) exitCode = engine::Application::ExitCode();
    // Comes last so that a --level autoplay that did not win exits with 1, even if the game asked
    // to quit with 0.
    if (player && command.level && !player->Won()) exitCode = Fail(player->FailureReason());
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine command;
    std::string error;
    // argv + 1 skips the program name, which the parser would refuse as an unknown argument.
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
    // With an error_code this overload reports filesystem errors instead of throwing them, and a
    // folder that already exists is not an error.
    std::filesystem::create_directories(dataDir, dirError);
    if (dirError) {
        // The game plays on; the store tells the player that progress can't be saved.
        std::fprintf(stderr, "artillery: cannot create the data folder %s: %s\n",
                     dataDir.string().c_str(), dirError.message().c_str());
    }
    // Answered before the preference store, host and engine exist, as the listing is given nothing
    // but the data folder.
    if (command.listNotifications) return engine::PrintPendingNotifications(dataDir);
    if (!engine::SceneExists(contentDir, command.scene)) {
        return Fail("no scene named \"" + command.scene + "\"");
    }

    std::optional<engine::ScriptedInput> replay;
    if (!command.replay.empty()) {
        try {
            replay.emplace(engine::InputScript::Load(command.replay));
        } catch (const engine::InputScriptError& scriptError) {
            return Fail(scriptError.what());
        }
    }

    engine::PlayerPrefs::Open(dataDir);
    // Set once the store is open and before the scene loads, so that the scene starts with the
    // chosen level already current.
    if (command.level) LevelDatabase::SetCurrentLevel(*command.level);

    std::string hostError;
    std::unique_ptr<engine::Host> host = CreateHost(command, dataDir, hostError);
    if (!host) {
        // The store is the one thing opened so far that needs an explicit close on this path.
        engine::PlayerPrefs::Close();
        return Fail(hostError);
    }
    engine::EngineOptions options;
    // Follows the host's fixed frame time, not IsHeadless(), which decides the pacing below; a
    // host may draw and still step by a fixed time.
    options.headless = host->UsesFixedFrameTime();
    options.seed = command.seed;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    // The run lives on the heap: in a web page main() returns to the browser
    // while the frames go on.
    auto run = std::make_shared<GameRun>(command, std::move(host), std::move(replay), options);
    if (!engine::SceneManager::LoadScene(command.scene)) {
        return Fail("scene \"" + command.scene + "\" could not be loaded");
    }
    run->Begin();
    const engine::FramePace pace =
        run->host->IsHeadless() ? engine::FramePace::Unpaced : engine::FramePace::Display;
    // Both callbacks hold the run by shared_ptr, so it outlives main's own copy for as long as the
    // loop keeps them.
    engine::RunFrameLoop([run] { return run->Frame(); },
                         [run] {
                             // The order matters: Finish reads the live engine, the engine is then
                             // destroyed while the store is still open, and the store closes last.
                             run->exitCode = run->Finish();
                             run->engine.reset();
                             engine::PlayerPrefs::Close();
                         },
                         pace);
    // Still the initial 0 if main gets here before the finishing callback has run, as in a web
    // page.
    return run->exitCode;
}

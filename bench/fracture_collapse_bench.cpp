// The busiest moment of the level with the most buildings (Level 7: six
// pre-broken buildings, a chain of props): every building is hit in the same
// frame at the foot of one side, by a big shell's 16 m blast (blast:16, most
// of each building goes at once) or a salvo rocket's 7 m (blast:7, the near
// side goes and the collapse brings down what stood on it), and the level runs
// on in play (enemy guns firing) for the 60 frames after. Measured: the frame time of each of those
// 60 frames (mean, p99, max), the awake bodies at the peak, and the pieces the blasts freed and the
// collapse brought down after them; with collapse by support (collapse:1) and without it
// (collapse:0, what a blast alone frees), to set beside the level's figures in docs/levels.md.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/data_state.h"
#include "core/level_handlers.h"
#include "enemies/explosive_controller.h"
#include "fracture/fragment_item.h"
#include "fracture/fragment_support.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

constexpr int FRAMES_AFTER = 60;

int HeldPieces(Scene& scene) {
    int held = 0;
    for (const FragmentItem* item : scene.FindObjectsOfType<FragmentItem>()) held += item->isFrozen;
    return held;
}

void BM_BusiestMomentOfLevel7(benchmark::State& state) {
    const bool collapse = state.range(0) != 0;
    const float radius = float(state.range(1));
    const auto dataDir = std::filesystem::temp_directory_path() / "ridgefire-collapse-bench";
    std::filesystem::create_directories(dataDir);
    PlayerPrefs::Open(dataDir);
    PlayerPrefs::SetInt("CurrentLevel", 7);
    std::vector<double> frames;
    size_t peakAwake = 0;
    int freedByBlasts = 0, freedByCollapse = 0;
    {
        EngineOptions options;
        options.headless = true;
        options.contentDir = DefaultContentDir();
        options.dataDir = dataDir;
        Engine engine(options);
        for (auto _ : state) {
            Assets::Scripts::Utils::LevelHandlers::ResetInstance();
            if (!SceneManager::LoadScene("Level7")) {
                state.SkipWithError("no Level7 in the built content");
                break;
            }
            DataState::GameState = GameState::IN_GAME;
            engine.StepFrames(30);
            Scene& scene = engine.ActiveScene();
            std::vector<FragmentSupport*> buildings = scene.FindObjectsOfType<FragmentSupport>();
            for (FragmentSupport* support : buildings) support->SetEnabled(collapse);
            const int heldBefore = HeldPieces(scene);
            GameObject& salvo = scene.CreateObject("Salvo");
            auto* blast = salvo.AddComponent<ExplosiveController>();
            blast->radius = radius;
            blast->radiusEnemy = 0.0f;
            const auto start = std::chrono::steady_clock::now();
            for (FragmentSupport* support : buildings) {
                // A metre out from the foot of the building's -x side.
                Bounds whole;
                bool first = true;
                for (const auto& piece : support->pieces) {
                    const Bounds b = piece.Get()->GetComponent<MeshRenderer>()->bounds();
                    if (first) whole = b, first = false;
                    whole.Encapsulate(b);
                }
                blast->SetHasExplode(false);
                blast->Explode(whole.center -
                               Vector3(whole.extents.x + 1.0f, whole.extents.y, 0.0f));
            }
            const double blastMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            const int heldAfterBlasts = HeldPieces(scene);
            frames.clear();
            frames.push_back(blastMs);
            for (int i = 0; i < FRAMES_AFTER; ++i) {
                const auto frameStart = std::chrono::steady_clock::now();
                engine.Step();
                frames.push_back(std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - frameStart)
                                     .count());
                peakAwake = std::max(peakAwake, engine.Physics().AwakeBodyCount());
            }
            freedByBlasts = heldBefore - heldAfterBlasts;
            freedByCollapse = heldAfterBlasts - HeldPieces(scene);
            double total = 0.0;
            for (double ms : frames) total += ms;
            state.SetIterationTime(total / 1000.0);
        }
        DataState::GameState = GameState::MAIN_MENU;
    }
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    PlayerPrefs::Close();
    if (frames.empty()) return;
    const double blastMs = frames.front();
    std::vector<double> after(frames.begin() + 1, frames.end());
    std::sort(after.begin(), after.end());
    double mean = 0.0;
    for (double ms : after) mean += ms;
    mean /= double(after.size());
    state.counters["blasts_ms"] = blastMs;
    state.counters["frame_mean_ms"] = mean;
    state.counters["frame_p99_ms"] = after[size_t(0.99 * double(after.size() - 1))];
    state.counters["frame_max_ms"] = after.back();
    state.counters["awake_peak"] = double(peakAwake);
    state.counters["freed_by_blasts"] = freedByBlasts;
    state.counters["freed_by_collapse"] = freedByCollapse;
}
BENCHMARK(BM_BusiestMomentOfLevel7)
    ->ArgNames({"collapse", "blast"})
    ->ArgsProduct({{1, 0}, {16, 7}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

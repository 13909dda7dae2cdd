// The trajectory preview redrawn as on every drag frame: a typical path of
// about 60 dots over flat terrain, each dot placed, scaled and tested against
// the ground. The dots are pooled, so after the first draw a redraw creates
// nothing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/game_manager.h"
#include "core/level_handlers.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene.h"
#include "weapons/artillery_controller.h"
#include "weapons/canon_controller.h"
#include "weapons/projection_controller.h"

using namespace engine;

namespace {

constexpr int kGroundLayer = 8;

/// Ground, game manager and a gun whose 30° shot flies about 5 s (60 dots).
ProjectionController& BuildGun(Scene& scene) {
    // The scope is held for the whole function, so every object and component below is created
    // inside it.
    Scene::BuildScope building(scene);
    scene.CreateObject("GameManager").AddComponent<Assets::Scripts::Global::GameManager>();
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    // Half the 2000-unit size in each direction, so the gun at x = 0, z = 0 stands over the middle
    // of the ground.
    ground.transform().SetPosition({-1000.0f, 0.0f, -1000.0f});
    auto* terrain = ground.AddComponent<Terrain>();
    terrain->SetSize({2000.0f, 10.0f, 2000.0f});
    // The 2 is samples per side, hence four heights; all zero gives a level surface at y = 0.
    terrain->SetHeights(2, std::vector<float>(4, 0.0f));
    ground.AddComponent<TerrainCollider>();

    GameObject& gunObject = scene.CreateObject("Gun");
    gunObject.transform().SetPosition({0.0f, 2.0f, 0.0f});
    auto* gun = gunObject.AddComponent<ArtilleryController>();
    gun->powerShotMin = 120.0f;
    gun->powerShotMax = 30.0f;
    // Each part is a child of the one before, so turning yaw or pitch carries the shot point
    // along. At 30° pitch the muzzle, 5 units out, sits 5 × sin 30° = 2.5 above the gun, at height
    // 4.5.
    GameObject& yaw = scene.CreateObject("Yaw", &gunObject.transform());
    GameObject& pitch = scene.CreateObject("Pitch", &yaw.transform());
    GameObject& barrel = scene.CreateObject("Barrel", &pitch.transform());
    auto* canon = barrel.AddComponent<CanonController>();
    GameObject& muzzle = scene.CreateObject("ShotPoint", &barrel.transform());
    muzzle.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    // Turns the shot point's local y axis onto the barrel's x axis, the direction in which it is
    // offset.
    muzzle.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    canon->shotPoint = &muzzle.transform();
    gun->pivotRotationY = &yaw.transform();
    gun->pivotRotationZ = &pitch.transform();
    auto* projection = gunObject.AddComponent<ProjectionController>();
    projection->dotsParent = &scene.CreateObject("Dots").transform();
    // A bit mask, not a layer number: 1 << 8 = 256 selects the ground layer alone.
    projection->CollidableLayers = 1u << kGroundLayer;
    return *projection;
}

// Times the redraw alone: building the scene, aiming and the first draw come before the measured
// loop.
void BM_DrawDotsTrajectory(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / "ridgefire-weapons-bench";
    std::filesystem::create_directories(dataDir);
    PlayerPrefs::Open(dataDir);
    // The level record is a process-wide static; dropping it makes this run build one from the
    // preferences just opened.
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    {
        EngineOptions options;
        options.contentDir = DefaultContentDir();
        options.dataDir = dataDir;
        Engine engine(options);
        ProjectionController& projection = BuildGun(engine.ActiveScene());
        engine.StepFrames(1);
        // The gun starts at 15°; raise it to 30° as a drag would.
        projection.GetComponent<ArtilleryController>()->pivotRotationZ->SetLocalEulerAngles(
            {0.0f, 0.0f, 30.0f});
        projection.GetComponent<ArtilleryController>()->Aim();
        projection.DrawDotsTrajectory();  // fills the pool
        for (auto _ : state) {
            projection.DrawDotsTrajectory();
            benchmark::DoNotOptimize(projection.GetImpactPosition());
        }
        // Read after the loop, so a pool that grew with each redraw would show as counts rising
        // with the iterations.
        state.counters["dots"] = double(projection.GetDotCount());
        state.counters["objects"] = double(engine.ActiveScene().ObjectCount());
    }
    // The inner block has destroyed the engine by now, so the next run starts without this record.
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    PlayerPrefs::Close();
}
BENCHMARK(BM_DrawDotsTrajectory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

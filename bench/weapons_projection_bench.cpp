// The trajectory preview redrawn as on every drag frame: a typical path of
// about 60 dots over flat terrain, each dot placed, scaled and tested against
// the ground. The dots are pooled, so after the first draw a redraw creates
// nothing. The second case also looks for enemy vehicles all along the path,
// as the truck's preview does, with a level's worth of them standing beside it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "core/game_manager.h"
#include "core/level_handlers.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/physics/box_collider.h"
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
constexpr int kEnemyLayer = 9;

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

/// Vehicle-sized boxes on the enemies' layer, a few metres beside the path
/// (which runs along +x), so that every probe looks and none ends it.
void PlaceVehiclesBesideThePath(Scene& scene, int count) {
    Scene::BuildScope building(scene);
    for (int i = 0; i < count; ++i) {
        GameObject& vehicle = scene.CreateObject("Vehicle");
        vehicle.SetLayer(kEnemyLayer);
        vehicle.transform().SetPosition({40.0f + 40.0f * float(i), 1.5f, i % 2 ? 8.0f : -8.0f});
        vehicle.AddComponent<BoxCollider>()->SetSize({4.0f, 3.0f, 6.0f});
    }
}

void BM_DrawDotsTrajectory(benchmark::State& state) {
    const int vehicles = int(state.range(0));
    const auto dataDir = std::filesystem::temp_directory_path() / "ridgefire-weapons-bench";
    std::filesystem::create_directories(dataDir);
    PlayerPrefs::Open(dataDir);
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    {
        EngineOptions options;
        options.contentDir = DefaultContentDir();
        options.dataDir = dataDir;
        Engine engine(options);
        ProjectionController& projection = BuildGun(engine.ActiveScene());
        if (vehicles > 0) {
            PlaceVehiclesBesideThePath(engine.ActiveScene(), vehicles);
            projection.TargetLayers = 1u << kEnemyLayer;
        }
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
        state.counters["dots"] = double(projection.GetDotCount());
        state.counters["objects"] = double(engine.ActiveScene().ObjectCount());
    }
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    PlayerPrefs::Close();
}
// 0: ground only; 8: the truck's preview with a level's vehicles beside the path.
BENCHMARK(BM_DrawDotsTrajectory)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

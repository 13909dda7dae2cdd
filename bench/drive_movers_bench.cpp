// Per-frame cost of the path movers: N enemy vehicles following one looping
// road (each with a kinematic body and a box collider, so every frame also
// teleports its body), against the same bodies standing still; and the truck
// driving between firing spots (path point, terrain height, heading, wheels).

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/data_state.h"
#include "enemies/movement_controller.h"
#include "platform/engine.h"
#include "platform/path/path_creator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene.h"
#include "weapons/truck_artillery_controller.h"
#include "weapons/wheel_controller.h"

namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

/// A closed road of four straight legs round a 200 × 200 square (800 units).
PathCreator& MakeRoad(Scene& scene) {
    auto* path = scene.CreateObject("Road").AddComponent<PathCreator>();
    path->isClosed = true;
    path->vertexSpacing = 0.25f;
    const std::vector<Vector3> corners = {
        {-100, 5, -100}, {100, 5, -100}, {100, 5, 100}, {-100, 5, 100}};
    // Each leg adds points at one and two thirds of its length, which keeps it straight: the first
    // runs through x = -100, -33.3, 33.3 and 100. Only the first leg adds its start, and the last
    // leaves out its end, because isClosed joins it to the first point. That makes 4 + 3 + 3 + 2 =
    // 12 points.
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 a = corners[i];
        const Vector3 b = corners[(i + 1) % corners.size()];
        if (i == 0) path->controlPoints.push_back(a);
        path->controlPoints.push_back(a + (b - a) / 3.0f);
        path->controlPoints.push_back(a + (b - a) * (2.0f / 3.0f));
        if (i + 1 < corners.size()) path->controlPoints.push_back(b);
    }
    return *path;
}

void MakeTerrain(Scene& scene) {
    GameObject& object = scene.CreateObject("Terrain");
    // Starting at -200 with a size of 400, the terrain reaches 200 on both axes, well beyond the
    // road's corners at ±100.
    object.transform().SetPosition({-200, 0, -200});
    auto* terrain = object.AddComponent<Terrain>();
    terrain->SetSize({400, 30, 400});
    constexpr int resolution = 129;
    std::vector<float> heights(resolution * resolution);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            // Rows run along z, with x varying fastest. The product of sine and cosine stays
            // within ±1, so the values lie between 0.1 and 0.3.
            heights[z * resolution + x] =
                0.2f + 0.1f * std::sin(float(x) * 0.2f) * std::cos(float(z) * 0.15f);
        }
    }
    terrain->SetHeights(resolution, std::move(heights));
    object.AddComponent<TerrainCollider>();
}

// The first argument is the number of vehicles, the second whether they move. The pair {200, 1}
// and {200, 0} differs only in speed, so the gap between their times is the cost of moving.
void BM_PathMovers(benchmark::State& state) {
    EngineOptions options;
    options.headless = true;
    Engine engine(options);
    Scene& scene = engine.ActiveScene();
    PathCreator& road = MakeRoad(scene);
    const bool moving = state.range(1) != 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Scene::BuildScope scope(scene);
        GameObject& vehicle = scene.CreateObject("vehicle");
        // Vehicles start 3 units apart along the road. Even the last of 200 starts at 597, short
        // of the 800 unit lap, so no two share a starting point.
        vehicle.transform().SetPosition(road.path().GetPointAtDistance(float(i) * 3.0f));
        vehicle.AddComponent<Rigidbody>()->SetIsKinematic(true);
        vehicle.AddComponent<BoxCollider>()->SetSize({2.5f, 2.0f, 5.0f});
        auto* mover = vehicle.AddComponent<MovementController>();
        mover->pathCreator = &road;
        mover->speed = moving ? 8.0f : 0.0f;
    }
    // This state is static and outlives the engine, so it is put back to MAIN_MENU after the loop
    // to keep it from leaking into whatever runs next.
    DataState::GameState = GameState::IN_GAME;
    // An untimed step keeps the work of the first frame out of the measurement.
    engine.Step();
    for (auto _ : state) engine.Step();
    DataState::GameState = GameState::MAIN_MENU;
    state.counters["movers"] = double(state.range(0));
}

void BM_TruckDriving(benchmark::State& state) {
    EngineOptions options;
    options.headless = true;
    Engine engine(options);
    Scene& scene = engine.ActiveScene();
    MakeTerrain(scene);
    PathCreator& road = MakeRoad(scene);
    TruckArtilleryController* truck = nullptr;
    {
        // The inner block closes the build scope before the first step, with the wheels, path and
        // speed already in place.
        Scene::BuildScope scope(scene);
        GameObject& object = scene.CreateObject("truck");
        object.transform().SetPosition(road.path().GetPointAtDistance(0.0f));
        object.AddComponent<Rigidbody>()->SetIsKinematic(true);
        object.AddComponent<BoxCollider>()->SetSize({2.6f, 2.8f, 7.2f});
        for (int i = 0; i < 6; ++i)
            scene.CreateObject("wheel", &object.transform()).AddComponent<WheelController>();
        truck = object.AddComponent<TruckArtilleryController>();
        truck->pathCreator = &road;
        truck->speed = 12.0f;
    }
    engine.Step();
    truck->StartMove();
    // Set after StartMove(), so that nothing the call does to the step can replace it.
    truck->_currentStep = 2;  // driving for good: no spot ahead
    for (auto _ : state) engine.Step();
}

BENCHMARK(BM_PathMovers)
    ->Args({10, 1})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({200, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TruckDriving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Per-frame cost of 30 enemy guns whose target is in range, during play:
//   silenced  the guns turn and schedule an attempt every frame, and their
//             attempts come due, but fire nothing (the timing alone);
//   firing    they fire homing rockets at the truck (120 m away) every 2 s,
//             the rockets ending on it: the steady state of play, rockets'
//             flight, exhaust and trail included.
// Against the same scene with the guns out of range (the frame's floor).

#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/data_state.h"
#include "enemies/auto_bullet_controller.h"
#include "enemies/enemy_shoot_controller.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "weapons/canon_controller.h"

namespace {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

enum class Guns { OutOfRange, Silenced, Firing };

/// The built content next to the bench's build folder (build/bench/x → build/content).
std::filesystem::path ContentDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

void BM_ThirtyGuns(benchmark::State& state) {
    const Guns mode = Guns(state.range(0));
    EngineOptions options;
    options.headless = true;
    options.contentDir = ContentDir();
    Engine engine(options);
    Scene& scene = engine.ActiveScene();
    GameObject& truck = scene.CreateObject("Truck");  // rockets end on it
    truck.SetTag("Player");
    truck.transform().SetPosition({0.0f, 1.0f, 0.0f});
    truck.AddComponent<BoxCollider>()->SetSize({3.0f, 3.0f, 7.0f});
    truck.AddComponent<Rigidbody>()->SetIsKinematic(true);
    std::vector<EnemyShootController*> guns;
    for (int i = 0; i < 30; ++i) {
        Scene::BuildScope scope(scene);
        GameObject& gunObject = scene.CreateObject("Gun");
        gunObject.transform().SetPosition({-60.0f + 4.0f * float(i), 0.0f, 120.0f});
        GameObject& muzzle = scene.CreateObject("Muzzle", &gunObject.transform());
        muzzle.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        muzzle.transform().SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
        gunObject.AddComponent<CanonController>()->shotPoint = &muzzle.transform();
        auto* gun = gunObject.AddComponent<EnemyShootController>();
        gun->target = &truck;
        gun->radius = mode == Guns::OutOfRange ? 50.0f : 200.0f;
        gun->delayShoot = 0.5f;
        gun->fireRateShoot = 2.0f;
        gun->isAutoShoot = true;
        guns.push_back(gun);
    }
    DataState::GameState = GameState::IN_GAME;
    engine.Step();
    if (mode == Guns::Silenced) {
        for (EnemyShootController* gun : guns) gun->StopShoot();
    }
    for (int i = 0; i < 300; ++i) engine.Step();  // 5 s: rockets fired, in flight, arriving
    for (auto _ : state) engine.Step();
    state.counters["rockets_in_flight"] =
        double(scene.FindObjectsOfType<AutoBulletController>().size());
    DataState::GameState = GameState::MAIN_MENU;
}

BENCHMARK(BM_ThirtyGuns)
    ->ArgName("mode")
    ->Arg(int(Guns::OutOfRange))
    ->Arg(int(Guns::Silenced))
    ->Arg(int(Guns::Firing))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

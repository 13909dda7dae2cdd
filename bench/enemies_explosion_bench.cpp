// An explosion among held fragments: the cost of the Explode call (query,
// release, push, a chained explosive going off among them) and of the 60
// physics steps that follow, with how many bodies it woke and how many are
// still awake a second later.
//
//   allInRadius:1   300 held fragments (a 10 × 10 × 3 block of 1 m pieces) all
//                   inside a 30 m blast, a barrel among them: the worst case.
//   allInRadius:0   300 pieces as 30 pre-broken houses of 10 (2 m pieces, 14 m
//                   apart) and a classic shell's 10 m blast beside one, the
//                   barrel next to it: a level's case.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "enemies/explosive_controller.h"
#include "fracture/fragment_item.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"

namespace {

using namespace engine;

struct Blast {
    Vector3 point;
    float radius;
};

/// A scene of held fragments on a static ground, with one explosive piece (a barrel) among them.
class FragmentField {
public:
    FragmentField(const std::vector<Vector3>& pieces, float pieceSize, const Vector3& barrelAt)
        : _engine(Options()) {
        Physics::SetGravity({0.0f, -25.0f, 0.0f});
        Scene& scene = _engine.ActiveScene();
        GameObject& ground = scene.CreateObject("Ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>()->SetSize({400.0f, 1.0f, 400.0f});
        for (const Vector3& at : pieces) Fragment(scene, at, pieceSize, nullptr);
        GameObject& barrel = scene.CreateObject("Barrel");
        barrel.transform().SetPosition(barrelAt);
        _barrel = barrel.AddComponent<ExplosiveController>();
        _barrel->radius = 9.0f;
        _barrel->radiusEnemy = 5.0f;
        Fragment(scene, barrel.transform().Position(), 0.9f, &barrel.transform());
        _shell = scene.CreateObject("Shell").AddComponent<ExplosiveController>();
        _engine.StepFrames(2);
    }

    ExplosiveController& Shell(float radius) {
        _shell->radius = radius;
        return *_shell;
    }
    bool BarrelWentOff() const { return _barrel->HasExplode(); }
    PhysicsWorld& World() { return _engine.Physics(); }

private:
    static EngineOptions Options() {
        EngineOptions options;
        options.headless = true;
        return options;
    }
    static void Fragment(Scene& scene, const Vector3& at, float size, Transform* parent) {
        GameObject& piece = scene.CreateObject("Fragment", parent);
        piece.SetTag("DestructibleItem");
        piece.transform().SetPosition(at);
        piece.AddComponent<BoxCollider>()->SetSize(Vector3(size * 0.98f));
        auto* body = piece.AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->SetIsKinematic(true);
        auto* item = piece.AddComponent<FragmentItem>();
        item->fragmentRigidbody = body;
    }

    Engine _engine;
    ExplosiveController* _barrel = nullptr;
    ExplosiveController* _shell = nullptr;
};

std::unique_ptr<FragmentField> MakeField(bool allInRadius) {
    std::vector<Vector3> pieces;
    if (allInRadius) {
        for (int i = 0; i < 300; ++i) {
            pieces.emplace_back(float(i % 10) - 4.5f, 0.5f + float(i / 100),
                                float((i / 10) % 10) - 4.5f);
        }
        return std::make_unique<FragmentField>(pieces, 1.0f, Vector3(0.0f, 3.5f, 0.0f));
    }
    for (int house = 0; house < 30; ++house) {
        const Vector3 corner{14.0f * float(house % 6), 0.0f, 14.0f * float(house / 6)};
        for (int i = 0; i < 10; ++i) {  // 2 × 5 columns of two storeys, 2 m pieces
            pieces.push_back(corner +
                             Vector3(2.0f * float(i % 5), 1.0f + 2.0f * float(i / 5), 0.0f));
        }
    }
    return std::make_unique<FragmentField>(pieces, 2.0f, Vector3(4.0f, 0.5f, -3.0f));
}

Blast BlastOf(bool allInRadius) {
    if (allInRadius) return {{0.0f, 1.0f, 0.0f}, 30.0f};
    return {{3.0f, 0.5f, -2.5f}, 10.0f};  // a classic shell landing in front of the first house
}

void BM_ExplodeCall(benchmark::State& state) {
    const bool all = state.range(0) == 1;
    size_t woken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = MakeField(all);
        const Blast blast = BlastOf(all);
        ExplosiveController& shell = field->Shell(blast.radius);
        state.ResumeTiming();
        shell.Explode(blast.point);
        state.PauseTiming();
        field->World().Step(0.02f);
        woken = field->World().AwakeBodyCount();
        if (!field->BarrelWentOff()) state.SkipWithError("the barrel did not chain");
        field.reset();
        state.ResumeTiming();
    }
    state.counters["awake_after_blast"] = double(woken);
}

void BM_SixtyStepsAfter(benchmark::State& state) {
    const bool all = state.range(0) == 1;
    size_t awakeAtEnd = 0;
    size_t awakePeak = 0;
    size_t awakeLater = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = MakeField(all);
        const Blast blast = BlastOf(all);
        field->Shell(blast.radius).Explode(blast.point);
        state.ResumeTiming();
        for (int i = 0; i < 60; ++i) {
            field->World().Step(0.02f);
            awakePeak = std::max(awakePeak, field->World().AwakeBodyCount());
        }
        state.PauseTiming();
        awakeAtEnd = field->World().AwakeBodyCount();
        for (int i = 0; i < 190; ++i) field->World().Step(0.02f);  // 5 s in all
        awakeLater = field->World().AwakeBodyCount();
        field.reset();
        state.ResumeTiming();
    }
    state.counters["awake_peak"] = double(awakePeak);
    state.counters["awake_after_60_steps"] = double(awakeAtEnd);
    state.counters["awake_after_5s"] = double(awakeLater);
}

BENCHMARK(BM_ExplodeCall)
    ->ArgName("allInRadius")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20);
BENCHMARK(BM_SixtyStepsAfter)
    ->ArgName("allInRadius")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

// The object side of the fracture library: breaking a 4864-triangle building
// into fragment objects (meshes, convex colliders, bodies) while the game runs,
// and what pre-broken buildings cost per frame: held (kinematic fragments), and
// released until they have fallen asleep.

#include <benchmark/benchmark.h>

#include "fracture/authoring_tool.h"
#include "fracture/fracture.h"
#include "fracture/fragment_item.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/mesh_conversion.h"
#include "fracture/prefracture.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/random.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"

namespace {

using namespace engine;

MeshPtr BuildingMesh(bool colored) {
    static const MeshData building = PrimitiveMeshes::LBlock(8, 32, 3.0f);
    MeshPtr mesh = MeshConversion::ToMesh(building);
    if (colored)
        mesh->SetColors(std::vector<Color>(mesh->Vertices().size(), Color(0.8f, 0.4f, 0.3f, 1)));
    return mesh;
}

GameObject& Building(Scene& scene, const MeshPtr& mesh, const Vector3& position) {
    GameObject& object = scene.CreateObject("House");
    object.SetTag("DestructibleItem");
    object.transform().SetPosition(position);
    object.AddComponent<MeshFilter>()->mesh = mesh;
    object.AddComponent<MeshRenderer>();
    object.AddComponent<Rigidbody>()->SetIsKinematic(true);
    return object;
}

void Ground(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(Vector3(400, 1, 400));
}

/// Fracture.ComputeFracture: the cuts, then every fragment object with its
/// mesh, convex collider and held body, as a building breaks during play.
void BM_FractureComponent(benchmark::State& state) {
    EngineOptions options;
    Engine engine(options);
    const MeshPtr mesh = BuildingMesh(state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& source = Building(engine.ActiveScene(), mesh, Vec3::zero);
        auto* fracture = source.AddComponent<Fracture>();
        fracture->fractureOptions->computeOnStart = false;
        fracture->fractureOptions->fragmentCount = int(state.range(0));
        Random::InitState(1);
        state.ResumeTiming();
        fracture->ComputeFracture();
        state.PauseTiming();
        Destroy(fracture->fragmentRoot.Get());
        Destroy(&source);
        engine.Step();
        state.ResumeTiming();
    }
    state.counters["fragments"] = double(state.range(0));
}
BENCHMARK(BM_FractureComponent)
    ->ArgsProduct({{8, 32, 128}, {0, 1}})
    ->ArgNames({"fragments", "colored"})
    ->Unit(benchmark::kMillisecond);

/// A level with ten pre-broken buildings of 32 fragments each.
class PrebrokenTown {
public:
    explicit PrebrokenTown(int buildings) {
        Physics::SetGravity(Vector3(0, -25, 0));
        Ground(_engine.ActiveScene());
        const MeshPtr mesh = BuildingMesh(true);
        AuthoringTool::SetRunning(true);
        for (int b = 0; b < buildings; ++b) {
            GameObject& source = Building(_engine.ActiveScene(), mesh,
                                          Vector3(float(b % 5) * 15.0f, 0, float(b / 5) * 15.0f));
            auto* prefracture = source.AddComponent<Prefracture>();
            prefracture->fractureOptions->fragmentCount = 32;
            prefracture->ComputeFracture();
            // Stored fragments are held kinematic by a FragmentItem, as the
            // authoring tool writes them into the level.
            for (Transform* child : prefracture->fragmentRoot->transform().Children()) {
                auto* body = child->gameObject().GetComponent<Rigidbody>();
                body->SetIsKinematic(true);
                auto* item = child->gameObject().AddComponent<FragmentItem>();
                item->fragmentRigidbody = body;
                _items.push_back(item);
            }
        }
        AuthoringTool::SetRunning(false);
        _engine.StepFrames(2);
    }

    Engine& engine() { return _engine; }

    void ReleaseAll() {
        for (FragmentItem* item : _items) {
            item->Unfreeze(false);
            item->fragmentRigidbody->SetConstraints(RigidbodyConstraints::None);
        }
    }
    double AsleepShare() const {
        int asleep = 0;
        for (const FragmentItem* item : _items) asleep += item->fragmentRigidbody->IsSleeping();
        return double(asleep) / double(std::max<size_t>(_items.size(), 1));
    }
    size_t Fragments() const { return _items.size(); }

private:
    Engine _engine{EngineOptions{}};
    std::vector<FragmentItem*> _items;
};

/// One frame of a town whose fragments are all held: the cost of having them.
void BM_HeldFragmentsFrame(benchmark::State& state) {
    PrebrokenTown town(int(state.range(0)));
    for (auto _ : state) town.engine().Step();
    state.counters["fragments"] = double(town.Fragments());
}
BENCHMARK(BM_HeldFragmentsFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

/// Frames while every fragment of the town falls and settles (the first four
/// seconds after a release), then frames once they rest.
void BM_ReleasedFragmentsFrame(benchmark::State& state) {
    PrebrokenTown town(10);
    town.ReleaseAll();
    if (state.range(0) != 0) town.engine().StepSeconds(30.0);  // every pile asleep
    for (auto _ : state) town.engine().Step();
    state.counters["fragments"] = double(town.Fragments());
    state.counters["asleep"] = town.AsleepShare();
}
BENCHMARK(BM_ReleasedFragmentsFrame)->Arg(0)->Iterations(240)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReleasedFragmentsFrame)->Arg(1)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

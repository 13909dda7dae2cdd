// 600 trajectory dots: one small mesh drawn as 600 instances in one call,
// against the same 600 objects drawn one call each (batching off), and 600
// objects that each have a mesh of their own (merged on the CPU into one call).
// Offscreen at 540 × 960 and at a tenth of that (where filling pixels costs
// little and the cost per draw shows), no shadows; "finished" waits for GL to
// have drawn.

#include <benchmark/benchmark.h>

#include "bench/render_bench_support.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"

namespace {

using namespace engine;

constexpr int kDots = 600;

enum Layout { kInstanced = 0, kOneCallEach = 1, kOwnMeshes = 2 };

void BM_TrajectoryDots(benchmark::State& state) {
    const Layout layout = Layout(state.range(0));
    const bool finish = state.range(1) != 0;
    const int width = int(state.range(2));
    const int height = width * 16 / 9;
    RendererOptions options;
    options.batching = layout != kOneCallEach;
    renderbench::OffscreenRenderer gl(state, width, height, options);
    if (!gl) return;
    Renderer* renderer = gl.renderer.get();
    Engine engine({});
    engine.Input().SetScreenSize(width, height);
    Scene& scene = engine.ActiveScene();
    GameObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 6.0f, -14.0f});
    eye.transform().LookAt(Vector3(0.0f, 4.0f, 10.0f));
    eye.AddComponent<Camera>();
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});
    sun.AddComponent<Light>()->shadows = false;

    const MeshPtr shared = CreatePrimitiveMesh(PrimitiveShape::Sphere, {8, 1});
    auto yellow = std::make_shared<Material>();
    yellow->color = Color(1.0f, 0.82f, 0.12f, 1.0f);
    yellow->lit = false;
    for (int i = 0; i < kDots; ++i) {
        // A ballistic arc, as the trajectory preview lays its dots.
        const float t = float(i) / float(kDots) * 3.0f;
        GameObject& dot = scene.CreateObject("Dot");
        dot.transform().SetPosition({t * 4.0f - 6.0f, 2.0f + 9.0f * t - 3.5f * t * t, t * 8.0f});
        dot.transform().SetLocalScale(Vector3(0.25f));
        dot.AddComponent<MeshFilter>()->mesh =
            layout == kOwnMeshes ? CreatePrimitiveMesh(PrimitiveShape::Sphere, {8, 1}) : shared;
        dot.AddComponent<MeshRenderer>()->materials = {std::make_shared<Material>(*yellow)};
    }
    auto render = [&] {
        renderer->RenderScene(scene, width, height);
        renderer->Present(width, height);
    };
    for (int i = 0; i < 5; ++i) render();
    renderer->Finish();
    for (auto _ : state) {
        render();
        if (finish) renderer->Finish();
    }
    if (!finish) renderer->Finish();
    state.counters["draw_calls"] = double(renderer->Stats().drawCalls);
    state.counters["visible"] = double(renderer->Stats().visibleRenderers);
}

BENCHMARK(BM_TrajectoryDots)
    ->ArgNames({"layout", "finished", "width"})
    ->ArgsProduct({{kInstanced, kOneCallEach, kOwnMeshes}, {0, 1}, {540, 54}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// One frame of the Showcase scene offscreen at 540 × 960: the engine's frame,
// the 3D passes and the interface. "submit" is the CPU time to issue the
// frame; "finished" also waits for GL to have drawn it (with Mesa's llvmpipe
// that drawing runs on CPU threads too). Counters: draw calls of the frame.

#include <benchmark/benchmark.h>

#include "bench/render_bench_support.h"
#include "platform/engine.h"
#include "platform/host/app_paths.h"
#include "platform/input/input_state.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui/ui_render.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void BM_ShowcaseFrame(benchmark::State& state) {
    const bool finish = state.range(0) != 0;
    renderbench::OffscreenRenderer gl(state, kWidth, kHeight);
    if (!gl) return;
    Renderer* renderer = gl.renderer.get();
    const auto dataDir = std::filesystem::temp_directory_path() / "ridgefire-render-bench";
    std::filesystem::create_directories(dataDir);
    PlayerPrefs::Open(dataDir);
    {
        EngineOptions options;
        options.contentDir = DefaultContentDir();
        options.dataDir = dataDir;
        Engine engine(options);
        if (!SceneManager::LoadScene("Showcase")) {
            state.SkipWithError("the Showcase scene does not load");
        } else {
            UiFrame frame;
            frame.width = kWidth;
            frame.height = kHeight;
            int interfaceCalls = 0;
            auto render = [&] {
                engine.Input().BeginFrame();
                engine.Input().SetScreenSize(kWidth, kHeight);
                engine.Frame(Time::kHeadlessFrameTime);
                renderer->RenderScene(engine.ActiveScene(), kWidth, kHeight);
                frame.viewProjection = renderer->View().viewProjection;
                frame.hasCamera = renderer->View().hasCamera;
                interfaceCalls = RenderUserInterface(engine.ActiveScene(), frame);
                renderer->Present(kWidth, kHeight);
            };
            for (int i = 0; i < 30; ++i) render();  // scene switch, uploads, shader builds
            renderer->Finish();
            for (auto _ : state) {
                render();
                if (finish) renderer->Finish();
            }
            if (!finish) renderer->Finish();
            const RenderStats& stats = renderer->Stats();
            state.counters["draw_calls"] = double(stats.drawCalls + interfaceCalls);
            state.counters["3d_draw_calls"] = double(stats.drawCalls);
            state.counters["shadow_draw_calls"] = double(stats.shadowDrawCalls);
            state.counters["visible_renderers"] = double(stats.visibleRenderers);
            state.counters["particles"] = double(stats.particles);
        }
    }
    PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
}

BENCHMARK(BM_ShowcaseFrame)->ArgName("finished")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// What the renderer benchmarks share: an offscreen GL ES 3 context with a renderer on it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/host/gl_window.h"
#include "platform/render/renderer.h"

namespace renderbench {

struct OffscreenRenderer {
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::Renderer> renderer;

    /// Opens both, or marks the benchmark skipped (no GL here) and leaves them null.
    OffscreenRenderer(benchmark::State& state, int width, int height,
                      const engine::RendererOptions& options = {}) {
        engine::GlWindowOptions windowOptions;
        windowOptions.width = width;
        windowOptions.height = height;
        windowOptions.offscreen = true;
        std::string error;
        window = engine::GlWindow::Open(windowOptions, &error);
        if (window) renderer = engine::Renderer::Create(options, &error);
        if (!renderer) state.SkipWithError(("no GL ES 3 context: " + error).c_str());
    }
    explicit operator bool() const { return renderer != nullptr; }
};

}  // namespace renderbench

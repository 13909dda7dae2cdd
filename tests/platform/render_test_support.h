#pragma once
// Helpers of the renderer and host tests: a renderer on an offscreen GL ES 3
// context (tests skip when none can be made) and coarse pixel probes of the frame.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/gl_window.h"
#include "platform/input/input_state.h"
#include "platform/math.h"
#include "platform/render/renderer.h"
#include "tests/support/engine_test.h"

namespace rendertest {

/// A frame read back, probed in coarse patches.
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;

    /// The mean colour of a square patch around (x, y), y counted from the bottom.
    engine::Color Patch(int x, int y, int radius = 2) const {
        engine::Color sum(0.0f);
        int count = 0;
        for (int py = y - radius; py <= y + radius; ++py) {
            for (int px = x - radius; px <= x + radius; ++px) {
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const uint8_t* p =
                    &rgba[(size_t(height - 1 - py) * size_t(width) + size_t(px)) * 4];
                sum += engine::Color(p[0], p[1], p[2], p[3]) / 255.0f;
                ++count;
            }
        }
        return count ? sum / float(count) : sum;
    }
    /// The patch at a fraction of the width and height (from the bottom-left).
    engine::Color At(float fx, float fy, int radius = 2) const {
        return Patch(int(fx * float(width - 1)), int(fy * float(height - 1)), radius);
    }
};

inline float Luma(const engine::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

/// An engine scene with a renderer on an offscreen context of `width` × `height`.
class RenderTest : public testsupport::EngineTest {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 200;

    void SetUp() override {
        engine::GlWindowOptions windowOptions;
        windowOptions.width = kWidth;
        windowOptions.height = kHeight;
        windowOptions.offscreen = true;
        std::string error;
        _window = engine::GlWindow::Open(windowOptions, &error);
        if (!_window) GTEST_SKIP() << "no GL ES 3 context: " << error;
        engine::RendererOptions options;
        options.msaaSamples = 0;  // exact colours at edges make coarse probes simpler
        options.shadowMapSize = 1024;
        _renderer = engine::Renderer::Create(options, &error);
        if (!_renderer) GTEST_SKIP() << "renderer: " << error;
        Engine().Input().SetScreenSize(kWidth, kHeight);
    }
    void TearDown() override {
        _renderer.reset();
        _window.reset();
    }

    /// Draws the active scene and reads the frame back.
    Frame Render() {
        _renderer->RenderScene(Scene(), kWidth, kHeight);
        _renderer->Present(kWidth, kHeight);
        Frame frame;
        EXPECT_TRUE(_renderer->ReadFrame(frame.rgba, frame.width, frame.height));
        return frame;
    }
    engine::Renderer& Renderer() { return *_renderer; }
    engine::GlWindow& Window() { return *_window; }

private:
    std::unique_ptr<engine::GlWindow> _window;
    std::unique_ptr<engine::Renderer> _renderer;
};

}  // namespace rendertest

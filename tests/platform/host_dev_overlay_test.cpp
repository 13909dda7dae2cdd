// The developer overlay's figures, averaged over about half a second, and
// where its panel sits.

#include <gtest/gtest.h>

#include <utility>

#include "platform/host/dev_overlay_internal.h"

namespace {

TEST(HostDevOverlayTest, ShowsFramesPerSecondFrameTimeAndDrawCalls) {
    engine::DevOverlay overlay;
    EXPECT_FALSE(overlay.Visible());
    overlay.Toggle();
    EXPECT_TRUE(overlay.Visible());
    // Frame time and the time in milliseconds are separate arguments: 1/30 s a frame gives 30 FPS,
    // while 0.004 s shows as 4.0 MS.
    for (int i = 0; i < 16; ++i) overlay.AddFrame(1.0 / 30.0, 0.004);
    EXPECT_EQ(overlay.Text(42), "30 FPS  4.0 MS\n42 DRAW CALLS");
    // Twelve frames of 1/60 s add only 0.2 s, so the averages stay, while the draw call count is
    // passed to Text and changes at once.
    for (int i = 0; i < 12; ++i) overlay.AddFrame(1.0 / 60.0, 0.010);
    EXPECT_EQ(overlay.Text(7), "30 FPS  4.0 MS\n7 DRAW CALLS") << "a new average every half second";
    for (int i = 0; i < 30; ++i) overlay.AddFrame(1.0 / 60.0, 0.010);
    EXPECT_EQ(overlay.Text(7), "60 FPS  10.0 MS\n7 DRAW CALLS");
}

// Phones from 9:16 to 9:21 keep their controls in bands along the top and
// the bottom: the panel sits at the left edge just below the middle, and a
// taller phone gets no bigger panel.
TEST(HostDevOverlayTest, PanelStaysClearOfTheControlBands) {
    for (const auto& [width, height] :
         {std::pair{1080, 1920}, {1080, 2340}, {1080, 2520}, {360, 640}}) {
        const engine::DevOverlay::Panel panel = engine::DevOverlay::Place(width, height);
        EXPECT_EQ(panel.x, 0.0f);
        EXPECT_GT(panel.y, 0.5f * float(height)) << width << "x" << height;
        EXPECT_LT(panel.y, 0.6f * float(height)) << width << "x" << height;
    }
    EXPECT_EQ(engine::DevOverlay::Place(1080, 1920).scale,
              engine::DevOverlay::Place(1080, 2520).scale);
}

}  // namespace

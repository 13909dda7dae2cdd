// The developer overlay's figures: averaged over about half a second.

#include <gtest/gtest.h>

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

}  // namespace

// The offscreen host: a real frame, screenshots (--screenshot and F12), the
// F3 overlay and the background/foreground lifecycle.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <ctime>

#include "platform/game_object.h"
#include "platform/host/host.h"
#include "platform/host/screenshot.h"
#include "platform/input/input_state.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/platform/render_test_support.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Drives a small host by hand: tests queue SDL events with Push and PushKey, Frame() polls them
// and draws, and Read() fetches the pixels.
class HostOffscreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        HostOptions options;
        options.width = 90;
        options.height = 160;
        // Screenshots taken with F12 land under the test's own folder, where they can be counted.
        options.screenshotDir = Temp().Path();
        std::string error;
        host = CreateOffscreenHost(options, &error);
        // GTEST_SKIP returns from SetUp at once and the test body does not run, so tests may use
        // host without a null check.
        if (!host) GTEST_SKIP() << "no offscreen GL context: " << error;
        GameObject& eye = Scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
    }
    // Runs after a skipped SetUp too, where host is null and reset() does nothing.
    void TearDown() override { host.reset(); }

    /// One frame as the game's loop runs it.
    bool Frame() {
        // The input frame opens before events are polled into it, so a key queued beforehand still
        // reads as pressed this frame once Frame() returns.
        Engine().Input().BeginFrame();
        if (!host->PollEvents(Engine().Input())) return false;
        // A paused host skips the engine step, which holds Time::frameCount() still, but Render is
        // called either way.
        if (!host->IsPaused()) Engine().Frame(Time::kHeadlessFrameTime);
        host->Render(Scene());
        return true;
    }
    static void Push(Uint32 type) {
        // SDL_PushEvent copies the event into its queue, so this local may go out of scope;
        // nothing reacts until the next poll.
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    rendertest::Frame Read() const {
        rendertest::Frame frame;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return a frame.
        EXPECT_TRUE(host->ReadFrame(frame.rgba, frame.width, frame.height));
        return frame;
    }

    std::unique_ptr<Host> host;
};

TEST_F(HostOffscreenTest, RendersAndSavesTheFrameAsPng) {
    EXPECT_TRUE(host->UsesFixedFrameTime());
    EXPECT_FALSE(host->SaveScreenshot(Temp().Path() / "early.png")) << "nothing drawn yet";
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Engine().Input().ScreenWidth(), 90);
    EXPECT_EQ(Engine().Input().ScreenHeight(), 160);
    EXPECT_GE(host->DrawCalls(), 1) << "at least the sky";
    // Nothing here creates the "shots" folder, so the save has to.
    const auto file = Temp().Path() / "shots" / "frame.png";
    ASSERT_TRUE(host->SaveScreenshot(file));
    std::string error;
    const TexturePtr image = Texture::Load(file, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 90);
    EXPECT_EQ(image->Height(), 160);
    const Color top = image->GetPixel(45, 2);
    EXPECT_GT(top.b, top.r) << "sky at the top";
    EXPECT_EQ(top.a, 1.0f);
}

TEST_F(HostOffscreenTest, F12SavesIntoTheDataFolderAndF3ShowsTheOverlay) {
    ASSERT_TRUE(Frame());
    // The draw calls and pixels from before the overlay are the baseline: the panel must add
    // exactly one call and darken the same patch.
    const int plainCalls = host->DrawCalls();
    const rendertest::Frame plain = Read();
    PushKey(SDLK_F12);
    PushKey(SDLK_F3);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(host->DrawCalls(), plainCalls + 1);
    // Rows count from the bottom: just under the panel's top edge, at the
    // left edge below the middle of the 160-pixel screen.
    EXPECT_LT(rendertest::Luma(Read().Patch(3, 70, 1)),
              rendertest::Luma(plain.Patch(3, 70, 1)) - 0.1f)
        << "the overlay's dark panel at the left edge";
    EXPECT_TRUE(Engine().Input().KeyPressedThisFrame(KeyCode::F3)) << "keys still reach the game";
    int saved = 0;
    // Iterating a missing folder throws, so an F12 that saved nothing fails here rather than at
    // the count.
    for (const auto& entry : std::filesystem::directory_iterator(Temp().Path() / "screenshots")) {
        EXPECT_EQ(entry.path().extension(), ".png");
        ++saved;
    }
    EXPECT_EQ(saved, 1);
}

TEST_F(HostOffscreenTest, BackgroundPausesAndForegroundResumes) {
    ASSERT_TRUE(Frame());
    const uint64_t frames = Time::frameCount();
    // Seen at the next poll, so the very next Frame() already skips the engine; the one after
    // shows the pause holds without another event.
    Push(SDL_APP_WILLENTERBACKGROUND);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(host->IsPaused());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Time::frameCount(), frames) << "no simulation while in the background";
    Push(SDL_APP_DIDENTERFOREGROUND);
    // Polling comes before the pause check, so this same call steps the engine again.
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(host->IsPaused());
    EXPECT_GT(Time::frameCount(), frames);
    EXPECT_GE(host->DrawCalls(), 1);
}

TEST_F(HostOffscreenTest, QuitEventEndsTheRun) {
    Push(SDL_QUIT);
    EXPECT_FALSE(Frame());
}

TEST(HostScreenshotTest, NamesAreDatedAndNeverOverwrite) {
    testsupport::TempDir dir;
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 mean May 2024, the 202405 in the
    // file name.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    const std::time_t time = std::mktime(&when);
    const auto first = NextScreenshotPath(dir.Path(), time);
    EXPECT_EQ(first, dir.Path() / "screenshots" / "ridgefire-20240503-140509.png");
    // Occupies the first name, so asking again with the same time has to yield the "-2" suffix.
    ASSERT_TRUE(WritePng(first, 1, 1, {1, 2, 3, 4}, nullptr));
    EXPECT_EQ(NextScreenshotPath(dir.Path(), time).filename(), "ridgefire-20240503-140509-2.png");
    std::string error;
    // A 2 by 2 RGBA image needs 16 bytes and gets 4: the write must be refused and leave no file
    // behind.
    EXPECT_FALSE(WritePng(dir.Path() / "bad.png", 2, 2, {1, 2, 3, 4}, &error));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "bad.png"));
}

}  // namespace

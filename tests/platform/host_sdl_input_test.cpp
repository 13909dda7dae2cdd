// SDL events into the input state: coordinates, the primary pointer from the
// mouse or the first finger, and SDL's synthetic copies dropped.

#include <gtest/gtest.h>

#include "platform/host/sdl_input_internal.h"
#include "platform/input/input_state.h"

namespace {

using namespace engine;

// Builds a mouse event in window coordinates, with y counted from the top. A which of 0 stands for
// a real mouse; SDL_TOUCH_MOUSEID marks the copies SDL makes from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// touch ID of 1 is a real device, unlike SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks the key-down events that the system sends while a key stays held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    return event;
}

// BeginFrame runs once in SetUp and not again, so all events a test feeds belong to one frame and
// pile up in FrameEvents.
class HostSdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A 270 × 480 window on a screen of twice the density.
        translator.SetWindowSize(270, 480, 540, 960);
        input.SetScreenSize(540, 960);
        input.BeginFrame();
    }
    void Feed(const SDL_Event& event) { translator.Translate(event, input); }

    SdlInputTranslator translator;
    InputState input;
};

TEST_F(HostSdlInputTest, MouseDrivesThePointerInPixelsFromTheBottomLeft) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 30));
    EXPECT_TRUE(input.ButtonPressedThisFrame(0));
    // Window point (10, 30) doubles to (20, 60) in pixels. Counting y from the bottom then gives
    // 960 − 60 = 900.
    EXPECT_EQ(input.PointerPosition(), Vector2(20, 900));
    Feed(MouseMotion(20, 30));
    EXPECT_EQ(input.PointerPosition(), Vector2(40, 900));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 20, 30));
    EXPECT_TRUE(input.ButtonReleasedThisFrame(0));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT));
    // SDL numbers the right button 3, while the input state calls it button 1.
    EXPECT_TRUE(input.ButtonHeld(1));
}

TEST_F(HostSdlInputTest, ATouchIsSeenOnceAsThePrimaryPointer) {
    Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // SDL's mouse copy of the same touch.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 67, 360, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // Had the copy passed, there would be two presses for one touch. The count is asserted first
    // because the copy lands on almost the same spot and the position alone would hardly show it.
    ASSERT_EQ(input.FrameEvents().size(), 1u);
    // The fractions scale to the 540 × 960 pixels: 0.25 × 540 = 135, and y flips to (1 − 0.75) ×
    // 960 = 240.
    EXPECT_EQ(input.PointerPosition(), Vector2(135, 240));
    Feed(MouseMotion(100, 100, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_EQ(input.PointerPosition(), Vector2(270, 480));
    Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 135, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // Six events went in and three came out: the finger's down, motion and up. The three mouse
    // copies left no trace.
    EXPECT_EQ(input.FrameEvents().size(), 3u);
    EXPECT_TRUE(input.ButtonReleasedThisFrame(0));
    EXPECT_FALSE(input.ButtonHeld(0));
}

TEST_F(HostSdlInputTest, OnlyTheFirstFingerDrivesThePointer) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
    Feed(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
    Feed(Finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
    // Finger 2 pressed, moved and lifted while finger 1 was down. None of it may count, least of
    // all the lift, which would release the button that finger 1 still holds.
    EXPECT_EQ(input.FrameEvents().size(), 1u);
    EXPECT_TRUE(input.ButtonHeld(0));
    Feed(Finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
    EXPECT_FALSE(input.ButtonHeld(0));
    // The next finger down becomes the pointer.
    Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    EXPECT_TRUE(input.ButtonHeld(0));
}

TEST_F(HostSdlInputTest, TouchesMadeFromTheMouseAreDropped) {
    // This is the reverse copy, a touch that SDL makes from the mouse. The mouse event already
    // drives the pointer, so taking both would press twice.
    Feed(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_TRUE(input.FrameEvents().empty());
}

TEST_F(HostSdlInputTest, KeysMapToTheEngineKeysWithoutRepeats) {
    Feed(Key(SDL_KEYDOWN, SDLK_q));
    Feed(Key(SDL_KEYDOWN, SDLK_q, 1));
    Feed(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    Feed(Key(SDL_KEYDOWN, SDLK_F12));
    EXPECT_TRUE(input.KeyPressedThisFrame(KeyCode::Q));
    EXPECT_TRUE(input.KeyHeld(KeyCode::LeftShift));
    EXPECT_TRUE(input.KeyHeld(KeyCode::F12));
    // Four key events were fed but only three arrive, because the translator drops the repeated Q
    // before it reaches the input state.
    EXPECT_EQ(input.FrameEvents().size(), 3u);
    EXPECT_EQ(KeyCodeFromSdl(SDLK_7), KeyCode::Alpha7);
    // A key without an engine counterpart maps to None instead of to some arbitrary key.
    EXPECT_EQ(KeyCodeFromSdl(SDLK_CAPSLOCK), KeyCode::None);
}

}  // namespace

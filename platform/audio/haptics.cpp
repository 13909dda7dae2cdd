/*
 * Turns each pulse request into a rumble strength and length, plays it if the switch is on and a
 * device is open, and records it either way. The switch, the device and the record share one
 * static state. An open device also holds one reference to SDL's haptic subsystem, taken in
 * OpenDevice and given back in CloseDevice.
 */
#include "platform/audio/haptics.h"

#include <SDL2/SDL.h>

#include "platform/log.h"

namespace engine {
namespace {

struct Rumble {
    float strength;  // 0–1
    Uint32 milliseconds;
};

/// How each kind feels on a plain rumble motor, after the phone platforms' patterns.
Rumble RumbleOf(HapticType type) {
    switch (type) {
        case HapticType::Selection: return {0.25f, 12};
        case HapticType::Success: return {0.5f, 60};
        case HapticType::Warning: return {0.65f, 90};
        case HapticType::Failure: return {0.85f, 140};
        case HapticType::LightImpact: return {0.3f, 20};
        case HapticType::MediumImpact: return {0.55f, 35};
        case HapticType::HeavyImpact: return {0.9f, 50};
        case HapticType::Vibrate: return {1.0f, 400};
    }
    // Reached only by a value outside the enum, since every named kind returns above.
    return {0.5f, 30};
}

struct HapticState {
    bool enabled = true;
    SDL_Haptic* device = nullptr;
    std::deque<HapticPulse> record;
};

HapticState& State() {
    static HapticState state;
    return state;
}

}  // namespace

void Haptics::Pulse(HapticType type) {
    HapticState& state = State();
    HapticPulse pulse{type, state.enabled, false};
    if (state.enabled && state.device) {
        const Rumble rumble = RumbleOf(type);
        // Marked as played only if SDL accepts the rumble; a refused pulse still lands in the
        // record with onDevice false.
        pulse.onDevice = SDL_HapticRumblePlay(state.device, rumble.strength, rumble.milliseconds) == 0;
    }
    state.record.push_back(pulse);
    if (state.record.size() > kRecordLimit) state.record.pop_front();
}

bool Haptics::IsEnabled() { return State().enabled; }

void Haptics::SetEnabled(bool enabled) {
    State().enabled = enabled;
    // Cuts short a pulse already running, such as the 400 ms vibration, instead of letting it
    // finish after the switch goes off.
    if (!enabled && State().device) SDL_HapticRumbleStop(State().device);
}

bool Haptics::OpenDevice() {
    HapticState& state = State();
    if (state.device) return true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    for (int i = 0; i < SDL_NumHaptics() && !state.device; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        // The checks run in order, as rumble has to be initialised before it can be played. A
        // device failing either check is closed and the search goes on.
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            state.device = device;
            const char* name = SDL_HapticName(i);
            Log::Info(std::string("haptics on ") + (name ? name : "a rumble device"));
        } else if (device) {
            SDL_HapticClose(device);
        }
    }
    // Without a device, CloseDevice returns early, so the reference taken above has to be released
    // here.
    if (!state.device) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return state.device != nullptr;
}

void Haptics::CloseDevice() {
    HapticState& state = State();
    if (!state.device) return;
    // The device is closed before the subsystem it belongs to is released.
    SDL_HapticClose(state.device);
    state.device = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Haptics::HasDevice() { return State().device != nullptr; }

const std::deque<HapticPulse>& Haptics::Record() { return State().record; }
void Haptics::ClearRecord() { State().record.clear(); }

}  // namespace engine

/*
 * Routes every sound request to one current backend, the null one until OpenDevice succeeds, and
 * keeps a bounded record of plays beside it. All calls share a single lazily built state. The
 * pause flag lives here as well as in the backend, so it can be handed on when the backend is
 * swapped. Swapping destroys the old backend, while the record and its count carry over.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/log.h"

namespace engine {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = CreateNullAudioBackend();
    bool paused = false;
    std::deque<AudioPlay> played;
    size_t playedCount = 0;
};

AudioState& State() {
    static AudioState state;
    return state;
}

}  // namespace

bool Audio::OpenDevice() {
    AudioState& state = State();
    if (state.backend->UsesDevice()) return true;
    std::string error;
    std::unique_ptr<AudioBackend> device = CreateMixerAudioBackend(&error);
    if (!device) {
        Log::Info("no sound device (" + error + "); sounds are recorded, not played");
        return false;
    }
    state.backend = std::move(device);
    state.backend->SetPaused(state.paused);
    return true;
}

void Audio::Close() {
    AudioState& state = State();
    state.backend = CreateNullAudioBackend();
    state.paused = false;
}

bool Audio::HasDevice() { return State().backend->UsesDevice(); }

void Audio::PauseAll() {
    State().paused = true;
    State().backend->SetPaused(true);
}

void Audio::ResumeAll() {
    State().paused = false;
    State().backend->SetPaused(false);
}

bool Audio::IsPaused() { return State().paused; }

// Infinities count as not finite too, so they give 1 instead of the nearest limit.
float Audio::ClampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

uint64_t Audio::Play(const AudioClip& clip, float volume, float pitch, bool loop) {
    AudioState& state = State();
    pitch = ClampPitch(pitch);
    // An empty clip leaves no trace: it is neither recorded nor counted.
    if (clip.Frames() == 0) return 0;
    const uint64_t voice = state.backend->Play(clip, volume, pitch, loop);
    // Recorded even when the backend returned 0. The clamped pitch is at least 0.05, so the
    // division is sound: a 2 s clip asked for at pitch 20 plays at 8 and is recorded as 0.25 s.
    state.played.push_back({clip.name, volume, pitch, clip.Length() / pitch, loop,
                            state.backend->UsesDevice()});
    if (state.played.size() > kRecordLimit) state.played.pop_front();
    ++state.playedCount;
    return voice;
}

bool Audio::IsPlaying(uint64_t voice) { return voice != 0 && State().backend->IsPlaying(voice); }

void Audio::Stop(uint64_t voice) {
    if (voice != 0) State().backend->Stop(voice);
}

const std::deque<AudioPlay>& Audio::Played() { return State().played; }
size_t Audio::PlayedCount() { return State().playedCount; }

void Audio::ClearPlayed() {
    State().played.clear();
    State().playedCount = 0;
}

}  // namespace engine

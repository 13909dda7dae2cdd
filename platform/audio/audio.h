#pragma once
// Audio: the game's sound output. Hosts with a display open the sound device
// (SDL_mixer) at start; without a device (headless runs, CI, a machine without
// sound, or a device that fails to open) a null backend stands in: it plays
// nothing, keeps time like a real voice in game seconds, and records every
// play so tests can read what was played.
//
// Every play is recorded with either backend (the last kRecordLimit plays).
// Pitch 1 is the clip's own; the clip is resampled for that play, so pitch 2
// sounds an octave up and lasts half as long. Pitches are kept in
// [kMinPitch, kMaxPitch].

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace engine {

class AudioClip;

/// One play, as recorded.
struct AudioPlay {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    float duration = 0.0f;  // seconds at that pitch (one pass of a looping play)
    bool loop = false;
    bool onDevice = false;  // false: the null backend took it
};

class Audio {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 8.0f;
    static constexpr size_t kRecordLimit = 1024;

    // [SECTION] Device (hosts)
    /// Opens the sound device; false (with a log line) when there is none, and
    /// the null backend stays.
    static bool OpenDevice();
    /// Closes the device (stopping every sound); the null backend takes over.
    static void Close();
    static bool HasDevice();
    /// The host calls these when the app goes to the background and comes back.
    static void PauseAll();
    static void ResumeAll();
    static bool IsPaused();

    /// The pitch a play gets: kept in [kMinPitch, kMaxPitch]; not a number plays at 1.
    static float ClampPitch(float pitch);

    // [SECTION] Voices (AudioSource uses these)
    /// Starts a clip; returns the voice, or 0 when nothing could play (empty clip,
    /// every channel busy).
    static uint64_t Play(const AudioClip& clip, float volume, float pitch, bool loop);
    static bool IsPlaying(uint64_t voice);
    static void Stop(uint64_t voice);

    // [SECTION] Record
    static const std::deque<AudioPlay>& Played();
    /// Plays since start (or the last ClearPlayed), including those dropped from the record.
    static size_t PlayedCount();
    static void ClearPlayed();
};

}  // namespace engine

#pragma once
// The two ways Audio plays a voice (used by platform/audio only): the
// SDL_mixer device and the null stand-in.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Returns the new voice, or 0 when it could not start. `pitch` is already clamped.
    virtual uint64_t Play(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool UsesDevice() const = 0;
};

/// Opens the default sound device; null with the reason when it cannot.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error);
std::unique_ptr<AudioBackend> CreateNullAudioBackend();

}  // namespace engine

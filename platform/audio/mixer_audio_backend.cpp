// The device backend: SDL_mixer channels fed with each play's own resampled
// copy of the clip (so the pitch is the clip's speed and every voice owns its
// samples until its channel is reused).

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kMixChannels = 32;
constexpr int kBufferFrames = 1024;

class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        for (Channel& channel : _channels) Free(channel);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    uint64_t Play(const AudioClip& clip, float volume, float pitch, bool loop) override {
        std::vector<int16_t> samples = clip.Resampled(pitch, kRate, kChannels);
        if (samples.empty()) return 0;
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                             Uint32(samples.size() * sizeof(int16_t)));
        if (!chunk) return 0;
        const int index = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (index < 0 || index >= kMixChannels) {  // every channel busy: this sound is skipped
            Mix_FreeChunk(chunk);
            return 0;
        }
        Channel& channel = _channels[size_t(index)];
        Free(channel);  // the channel was free, so its last sound has ended
        channel.chunk = chunk;
        channel.samples = std::move(samples);
        channel.serial = ++_lastSerial;
        Mix_Volume(index, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        return (channel.serial << 8) | uint64_t(index);
    }

    bool IsPlaying(uint64_t voice) const override {
        const int index = ChannelOf(voice);
        return index >= 0 && Mix_Playing(index) != 0;
    }

    void Stop(uint64_t voice) override {
        const int index = ChannelOf(voice);
        if (index >= 0) Mix_HaltChannel(index);
    }

    void SetPaused(bool paused) override {
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

    bool UsesDevice() const override { return true; }

private:
    struct Channel {
        Mix_Chunk* chunk = nullptr;
        std::vector<int16_t> samples;  // the chunk plays straight from these
        uint64_t serial = 0;
    };

    /// The channel still playing the voice's sound, or -1 once it moved on.
    int ChannelOf(uint64_t voice) const {
        const auto index = int(voice & 0xFF);
        if (voice == 0 || index >= kMixChannels) return -1;
        return _channels[size_t(index)].serial == (voice >> 8) ? index : -1;
    }

    static void Free(Channel& channel) {
        if (channel.chunk) Mix_FreeChunk(channel.chunk);
        channel.chunk = nullptr;
        channel.samples.clear();
    }

    std::array<Channel, kMixChannels> _channels;
    uint64_t _lastSerial = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine

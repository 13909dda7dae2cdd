// The null backend: no sound, but voices last as long as they would play,
// measured in game seconds (so headless runs stay deterministic).

#include <unordered_map>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/time.h"

namespace engine {
namespace {

class NullAudioBackend final : public AudioBackend {
public:
    uint64_t Play(const AudioClip& clip, float, float pitch, bool loop) override {
        std::erase_if(_voices, [&](const auto& entry) { return !IsPlaying(entry.first); });
        const uint64_t voice = ++_lastVoice;
        _voices[voice] = {Now() + double(clip.Length()) / double(pitch), loop};
        return voice;
    }

    bool IsPlaying(uint64_t voice) const override {
        auto found = _voices.find(voice);
        return found != _voices.end() && (found->second.loop || Now() < found->second.end);
    }

    void Stop(uint64_t voice) override { _voices.erase(voice); }

    void SetPaused(bool paused) override {
        if (paused == _paused) return;
        if (paused) {
            _pausedAt = Time::timeAsDouble();
        } else {
            // Voices resume where they were: shift their ends by the time spent paused.
            const double pausedFor = Time::timeAsDouble() - _pausedAt;
            for (auto& [voice, state] : _voices) state.end += pausedFor;
        }
        _paused = paused;
    }

    bool UsesDevice() const override { return false; }

private:
    struct Voice {
        double end;
        bool loop;
    };
    double Now() const { return _paused ? _pausedAt : Time::timeAsDouble(); }

    std::unordered_map<uint64_t, Voice> _voices;
    uint64_t _lastVoice = 0;
    bool _paused = false;
    double _pausedAt = 0.0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine

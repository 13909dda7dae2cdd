#pragma once
// AudioClip: a decoded sound (16-bit samples, interleaved channels) loaded
// from a WAV or OGG file under content/resources ("Sounds/pop"). Clips are
// shared resources; playing one never changes it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// What a clip file may hold: mono or stereo, at a rate a mixer resamples
    /// without blowing up, and at most five minutes long.
    static constexpr int kMaxChannels = 2;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;
    static constexpr double kMaxSeconds = 300.0;

    std::string name;

    /// A clip from samples (interleaved, `channels` per frame).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels,
                                                  int sampleRate, std::string name = {});
    /// Decodes the bytes of a WAV or OGG Vorbis file; null with a message on
    /// failure (not a clip, damaged, or beyond the limits above).
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name,
                                             std::string* error);

    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    size_t Frames() const { return _channels > 0 ? _samples.size() / size_t(_channels) : 0; }
    /// Seconds at the clip's own pitch.
    float Length() const;
    const std::vector<int16_t>& Samples() const { return _samples; }

    /// The clip as `channels` (1 or 2) at `sampleRate`, played at `pitch` (1: its
    /// own; 2: an octave up and half as long), by linear interpolation.
    std::vector<int16_t> Resampled(float pitch, int sampleRate, int channels) const;

private:
    std::vector<int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine

#pragma once
// The few signal blocks the game's sound effects are made of: oscillators
// whose frequency may change over time, seeded noise, envelopes, resonant
// filters, and the finishing pass that makes every clip click-free and level.
// All mono float samples at 44.1 kHz.

#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;
/// A value that changes over the clip: seconds → value.
using Curve = std::function<float(float)>;

Samples Silence(float seconds);
inline float TimeOf(size_t index) {
    return float(index) / float(kSampleRate);
}

/// White noise from a fixed seed: the same clip every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next();  // in [-1, 1]

private:
    uint32_t _state;
};

enum class Wave { Sine, Triangle, SoftSquare, SoftSaw };

/// A tone of `seconds` whose frequency (Hz) follows `frequency`; the phase runs
/// on continuously, so sweeps have no seams. Peak 1, no envelope.
Samples Tone(float seconds, const Curve& frequency, Wave wave = Wave::Sine);
/// Noise of `seconds`, peak about 1.
Samples NoiseBurst(float seconds, uint32_t seed);

// [SECTION] Envelopes (seconds → gain 0..1)
/// Smooth rise over `attack`, then exponential decay with time constant `decay`.
float Pluck(float t, float attack, float decay);
/// Smooth rise over `attack`, hold, smooth fall over `release`, ending at `length`.
float Swell(float t, float attack, float release, float length);
/// Multiplies the samples by an envelope.
void Shape(Samples& samples, const Curve& envelope);

// [SECTION] Filters (RBJ biquads; the centre may move over time)
enum class FilterKind { Lowpass, Highpass, Bandpass };
void Filter(Samples& samples, FilterKind kind, const Curve& frequency, float q);

// [SECTION] Mixing
/// Adds `part` × `gain` into `mix` from `startSeconds`, growing `mix` as needed.
void Mix(Samples& mix, const Samples& part, float startSeconds, float gain);
/// Soft saturation: warms tones with odd harmonics, never clips.
void Saturate(Samples& samples, float drive);

/// The finishing pass: removes any DC offset, fades the first 3 ms in and the
/// last 15 ms out (no clicks at either end) and scales the peak to `peakDb` dBFS.
void Finish(Samples& samples, float peakDb);

}  // namespace synth

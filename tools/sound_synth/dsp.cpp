/*
 * Generates and processes mono sample buffers. Tone and NoiseBurst size their output through
 * Silence, and Shape, Filter, Saturate and Finish then change a buffer in place, while Mix adds
 * one buffer into another. Curves are evaluated at TimeOf(index), so time zero is the buffer's
 * first sample. Oscillator phase, noise state and filter history live inside a single call, so
 * nothing carries over from one buffer to the next.
 */
#include "tools/sound_synth/dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Eases from 0 to 1 with a flat slope at both ends, so fades have no corners: 0.25 gives about
// 0.16 and 0.5 gives 0.5. The clamp matters because Swell passes ratios well above 1.
float SmoothStep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float Oscillate(Wave wave, float phase) {
    const float s = std::sin(phase);
    switch (wave) {
        case Wave::Sine:
            return s;
        case Wave::Triangle:
            // asin unfolds the sine into straight lines between -π/2 and π/2; the factor scales
            // them to ±1. A phase of π/6 gives 1/3.
            return std::asin(s) * (2.0f / std::numbers::pi_v<float>);
        // A square and a saw rounded off by tanh and a few partials: bright but not harsh.
        case Wave::SoftSquare:
            // Dividing by tanh(3) puts the crest back at exactly 1.
            return std::tanh(3.0f * s) / std::tanh(3.0f);
        case Wave::SoftSaw: {
            float saw = 0.0f;
            for (int k = 1; k <= 8; ++k) saw += std::sin(phase * float(k)) / float(k);
            return saw * 0.55f;
        }
    }
    return s;
}

// A second-order filter whose coefficients and history are separate, so Tune can move the cutoff
// mid-sound without resetting the signal. The defaults pass input through unchanged.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Tune(FilterKind kind, float frequency, float q) {
        // Keeps the frequency between 10 Hz and 19845 Hz, below half the sample rate, where the
        // formulas hold. `q` must be positive, as it divides below.
        const float f = std::clamp(frequency, 10.0f, 0.45f * float(kSampleRate));
        const float w = kTwoPi * f / float(kSampleRate);
        const float alpha = std::sin(w) / (2.0f * q);
        const float c = std::cos(w);
        float n0, n1, n2;
        switch (kind) {
            case FilterKind::Lowpass:
                n0 = (1 - c) / 2, n1 = 1 - c, n2 = (1 - c) / 2;
                break;
            case FilterKind::Highpass:
                n0 = (1 + c) / 2, n1 = -(1 + c), n2 = (1 + c) / 2;
                break;
            case FilterKind::Bandpass:
            default:
                n0 = alpha, n1 = 0, n2 = -alpha;
                break;
        }
        const float a0 = 1 + alpha;
        b0 = n0 / a0, b1 = n1 / a0, b2 = n2 / a0;
        a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }

    float Process(float x) {
        const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must shift before the newer ones overwrite them.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

}  // namespace

Samples Silence(float seconds) {
    // A fraction of a sample is dropped. `seconds` must not be negative.
    return Samples(size_t(seconds * float(kSampleRate)), 0.0f);
}

float Noise::Next() {
    // xorshift32
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Scales the integer to -1..1. The state never becomes zero, because the constructor replaces
    // a zero seed and xorshift maps only zero to zero.
    return float(_state) / float(UINT32_MAX) * 2.0f - 1.0f;
}

Samples Tone(float seconds, const Curve& frequency, Wave wave) {
    Samples out = Silence(seconds);
    float phase = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        // The sample is written before the phase advances, so a tone starts at phase 0. Adding up
        // the phase, rather than multiplying frequency by time, keeps the wave unbroken when the
        // frequency moves. Wrapping at 64 whole turns preserves float precision without a jump, as
        // the waves repeat each turn.
        out[i] = Oscillate(wave, phase);
        phase =
            std::fmod(phase + kTwoPi * frequency(TimeOf(i)) / float(kSampleRate), kTwoPi * 64.0f);
    }
    return out;
}

Samples NoiseBurst(float seconds, uint32_t seed) {
    Samples out = Silence(seconds);
    Noise noise(seed);
    for (float& sample : out) sample = noise.Next();
    return out;
}

float Pluck(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return SmoothStep(t / attack);
    // Starts at 1 where the attack ends, so the two pieces meet; one `decay` later the gain is
    // about 0.37.
    return std::exp(-(t - attack) / decay);
}

float Swell(float t, float attack, float release, float length) {
    if (t < 0.0f || t > length) return 0.0f;
    // The two ramps multiply, so if attack and release together exceed `length` they overlap and
    // the gain never reaches 1.
    return SmoothStep(t / attack) * SmoothStep((length - t) / release);
}

void Shape(Samples& samples, const Curve& envelope) {
    for (size_t i = 0; i < samples.size(); ++i) samples[i] *= envelope(TimeOf(i));
}

void Filter(Samples& samples, FilterKind kind, const Curve& frequency, float q) {
    Biquad biquad;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Retuning every 32 samples follows any sweep closely enough to be inaudible.
        if (i % 32 == 0) biquad.Tune(kind, frequency(TimeOf(i)), q);
        samples[i] = biquad.Process(samples[i]);
    }
}

void Mix(Samples& mix, const Samples& part, float startSeconds, float gain) {
    const size_t start = size_t(std::max(0.0f, startSeconds) * float(kSampleRate));
    // Only ever lengthens the mix; a part that ends earlier leaves the existing tail alone. A
    // negative start has already become 0.
    if (mix.size() < start + part.size()) mix.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) mix[start + i] += part[i] * gain;
}

void Saturate(Samples& samples, float drive) {
    // Keeps an input of ±1 at ±1 while lifting quieter values: with drive 2.2, 0.5 becomes about
    // 0.82. `drive` must not be zero.
    const float norm = std::tanh(drive);
    for (float& sample : samples) sample = std::tanh(drive * sample) / norm;
}

void Finish(Samples& samples, float peakDb) {
    if (samples.empty()) return;
    Filter(
        samples, FilterKind::Highpass, [](float) { return 25.0f; }, 0.707f);
    // The fades cover 132 and 661 samples, or the whole clip if it is shorter.
    const size_t fadeIn = std::min(samples.size(), size_t(0.003f * float(kSampleRate)));
    const size_t fadeOut = std::min(samples.size(), size_t(0.015f * float(kSampleRate)));
    for (size_t i = 0; i < fadeIn; ++i) samples[i] *= SmoothStep(float(i) / float(fadeIn));
    for (size_t i = 0; i < fadeOut; ++i) {
        samples[samples.size() - 1 - i] *= SmoothStep(float(i) / float(fadeOut));
    }
    // The peak is measured after the filter and fades because both change it. A silent clip
    // returns before the division; otherwise -3 dB scales the peak to about 0.708.
    float peak = 0.0f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    if (peak <= 0.0f) return;
    const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& sample : samples) sample *= gain;
}

}  // namespace synth

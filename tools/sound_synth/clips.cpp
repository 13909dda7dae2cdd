/*
 * Builds short sound effects in layers from the dsp blocks. A recipe makes each layer with Tone or
 * NoiseBurst, usually bends its colour with Filter and its loudness with Shape, then adds it with
 * Mix at a start time and gain. Finish comes last because the layer sum may have any peak, and
 * Finish sets the final level. Curves and envelopes receive the time from the start of their own
 * layer, not of the mix. GameClips pairs recipes with names, and noise seeds are fixed constants,
 * so repeated calls give the same samples.
 */
#include "tools/sound_synth/clips.h"

#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

Curve Constant(float value) {
    return [value](float) { return value; };
}

/// An exponential glide from `from` to `to` over `seconds` (even in pitch).
Curve Glide(float from, float to, float seconds) {
    // Raising the ratio to the elapsed fraction gives equal musical steps in equal times: 400 to
    // 2400 over 0.45 s passes about 980 at the halfway point, not 1400. The min holds the curve at
    // `to` afterwards. Both ends must be positive, since `from` is a divisor.
    return [=](float t) { return from * std::pow(to / from, std::min(t / seconds, 1.0f)); };
}

/// A struck metal bar: inharmonic partials, the high ones dying first.
Samples Bell(float frequency, float seconds, float decay) {
    struct Partial {
        float ratio, gain, decayScale;
    };
    static constexpr Partial partials[] = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.4f, 0.6f}, {3.01f, 0.18f, 0.4f}, {5.43f, 0.07f, 0.25f}};
    Samples bell = Silence(seconds);
    for (const Partial& partial : partials) {
        Samples tone = Tone(seconds, Constant(frequency * partial.ratio));
        // A partial's own decay is a fraction of the bell's: with decay 0.16 the 5.43 partial
        // fades with a time constant of 0.04 s, leaving the fundamental to ring on.
        const float partialDecay = decay * partial.decayScale;
        Shape(tone, [=](float t) { return Pluck(t, 0.002f, partialDecay); });
        Mix(bell, tone, 0.0f, partial.gain);
    }
    return bell;
}

/// Rubber rubbed on rubber: a wobbling, saturated glide.
Samples Squeak(float seconds, float from, float to, float wobbleHz, float wobbleDepth) {
    // The glide is linear in hertz, unlike Glide, and has no clamp; Tone samples it only within
    // `seconds`.
    Samples squeak = Tone(seconds, [=](float t) {
        return from + (to - from) * (t / seconds) + wobbleDepth * std::sin(kTwoPi * wobbleHz * t);
    });
    // Saturation has to precede the lowpass: tanh creates new overtones, and the filter then
    // softens those above 4200 Hz.
    Saturate(squeak, 2.2f);
    Filter(squeak, FilterKind::Lowpass, Constant(4200.0f), 0.707f);
    // The sine makes the loudness tremble 14 times a second between 0.6 and 1.0 of the swell.
    Shape(squeak, [=](float t) {
        return Swell(t, 0.02f, 0.08f, seconds) * (0.8f + 0.2f * std::sin(kTwoPi * 14.0f * t));
    });
    return squeak;
}

/// A filtered noise hit: clicks, knocks, cracks.
Samples Hit(float seconds, uint32_t seed, FilterKind kind, float frequency, float q, float decay) {
    Samples hit = NoiseBurst(seconds, seed);
    Filter(hit, kind, Constant(frequency), q);
    // The half-millisecond attack spans about 22 samples, so the hit still sounds instant but does
    // not start with a jump.
    Shape(hit, [=](float t) { return Pluck(t, 0.0005f, decay); });
    return hit;
}

/// A brass-like note: a rounded saw, brightening as it swells.
Samples Horn(float frequency, float seconds, float attack, float release, float vibrato) {
    Samples horn = Tone(
        seconds,
        [=](float t) {
            // Vibrato is absent for the first 0.15 s and reaches full depth at 0.35 s, so a note
            // shorter than 0.15 s stays steady whatever `vibrato` is.
            const float depth = vibrato * std::min(std::max(t - 0.15f, 0.0f) / 0.2f, 1.0f);
            return frequency * (1.0f + depth * std::sin(kTwoPi * 5.5f * t));
        },
        Wave::SoftSaw);
    // The cutoff climbs from 1200 to 3800 Hz during the attack and stays there, which ties the
    // brightening to the swell below.
    Filter(
        horn, FilterKind::Lowpass,
        [=](float t) { return 1200.0f + 2600.0f * std::min(t / attack, 1.0f); }, 0.8f);
    Shape(horn, [=](float t) { return Swell(t, attack, release, seconds); });
    return horn;
}

Samples GetDiamond() {
    Samples mix;
    const float notes[] = {1318.51f, 1661.22f, 1975.53f, 2637.02f};  // E6 G#6 B6 E7
    // Bells enter 60 ms apart and overlap; the empty mix grows with each one, ending at 0.18 +
    // 0.45 = 0.63 s.
    for (int i = 0; i < 4; ++i) Mix(mix, Bell(notes[i], 0.45f, 0.16f), 0.06f * float(i), 0.5f);
    Finish(mix, -3.0f);
    return mix;
}

Samples SpawnFlag() {
    Samples mix = NoiseBurst(0.45f, 11);
    Filter(mix, FilterKind::Bandpass, Glide(400.0f, 2400.0f, 0.45f), 1.2f);
    Shape(mix, [](float t) { return Swell(t, 0.12f, 0.2f, 0.45f); });

    // A different seed from the first burst keeps the two noise layers from being copies of each
    // other.
    Samples flutter = NoiseBurst(0.2f, 12);
    Filter(flutter, FilterKind::Lowpass, Constant(1800.0f), 0.707f);
    // The sine factor runs from 0 to 1, so the noise is cut fully off and on again 28 times a
    // second.
    Shape(flutter, [](float t) {
        return Swell(t, 0.02f, 0.1f, 0.2f) * (0.5f + 0.5f * std::sin(kTwoPi * 28.0f * t));
    });
    Mix(mix, flutter, 0.2f, 0.6f);

    Samples rise = Tone(0.4f, Glide(300.0f, 700.0f, 0.4f), Wave::Triangle);
    Shape(rise, [](float t) { return Swell(t, 0.03f, 0.2f, 0.4f); });
    Mix(mix, rise, 0.0f, 0.25f);
    Finish(mix, -3.0f);
    return mix;
}

Samples AddCoin() {
    Samples first = Tone(0.09f, Constant(987.77f), Wave::SoftSquare);  // B5
    Filter(first, FilterKind::Lowpass, Constant(5000.0f), 0.707f);
    // After 0.09 s the pluck alone would still be at about 0.17, an audible step where the note
    // stops. The swell's 10 ms release brings it to zero.
    Shape(first, [](float t) { return Pluck(t, 0.003f, 0.05f) * Swell(t, 0.001f, 0.01f, 0.09f); });

    Samples second = Tone(0.32f, Constant(1318.51f), Wave::SoftSquare);  // E6
    Filter(second, FilterKind::Lowpass, Constant(6000.0f), 0.707f);
    Shape(second, [](float t) { return Pluck(t, 0.003f, 0.12f); });

    Samples mix;
    Mix(mix, first, 0.0f, 0.5f);
    // Starting at 0.07 s overlaps the last 20 ms of the first note, so the two join without a gap.
    Mix(mix, second, 0.07f, 0.6f);
    Mix(mix, Bell(2637.02f, 0.3f, 0.08f), 0.07f, 0.12f);
    Finish(mix, -3.0f);
    return mix;
}

Samples PickUp() {
    Samples mix = Tone(0.2f, Glide(500.0f, 1250.0f, 0.2f));
    // Both glides have the ratio 2.5, so this layer stays exactly one octave above the first
    // throughout.
    Samples octave = Tone(0.2f, Glide(1000.0f, 2500.0f, 0.2f));
    Mix(mix, octave, 0.0f, 0.2f);
    // Shaping after the mix gives both layers one shared envelope.
    Shape(mix, [](float t) { return Swell(t, 0.005f, 0.12f, 0.2f); });
    Finish(mix, -4.0f);
    return mix;
}

Samples Door() {
    // Hinge creak: stick-slip buzz through the resonance of the wood.
    Samples creak = Tone(
        0.32f, [](float t) { return 150.0f + 20.0f * std::sin(kTwoPi * 7.0f * t); }, Wave::SoftSaw);
    Filter(creak, FilterKind::Bandpass, Constant(1100.0f), 4.0f);
    Shape(creak, [](float t) {
        return Swell(t, 0.06f, 0.1f, 0.32f) * (0.6f + 0.4f * std::sin(kTwoPi * 31.0f * t));
    });

    // The pitch drops from 95 Hz towards 55 Hz, reaching about 73 Hz after 0.05 s, which gives the
    // thud its initial weight.
    Samples thud = Tone(0.35f, [](float t) { return 55.0f + 40.0f * std::exp(-t / 0.05f); });
    Shape(thud, [](float t) { return Pluck(t, 0.002f, 0.09f); });

    Samples mix;
    Mix(mix, creak, 0.0f, 0.7f);
    // The thud and the knock land at 0.3 s, while the creak is in the last 20 ms of its release.
    // Moving one of these times means moving the others.
    Mix(mix, thud, 0.3f, 1.0f);
    Mix(mix, Hit(0.12f, 21, FilterKind::Bandpass, 260.0f, 2.5f, 0.03f), 0.3f, 0.9f);
    Mix(mix, Hit(0.02f, 22, FilterKind::Highpass, 3000.0f, 0.707f, 0.004f), 0.31f, 0.3f);
    Finish(mix, -3.0f);
    return mix;
}

Samples TakePicture() {
    Samples ping = Tone(0.05f, Constant(2400.0f));
    Shape(ping, [](float t) { return Pluck(t, 0.0005f, 0.01f); });
    Samples body = Tone(0.05f, Constant(900.0f));
    Shape(body, [](float t) { return Pluck(t, 0.001f, 0.012f); });
    Samples whirr = NoiseBurst(0.08f, 32);
    Filter(whirr, FilterKind::Bandpass, Constant(1200.0f), 3.0f);
    Shape(whirr, [](float t) { return Swell(t, 0.01f, 0.03f, 0.08f); });

    // The last layer ends at 0.16 s, so this length leaves about 0.1 s of quiet tail, and the
    // fade-out in Finish falls on silence.
    Samples mix = Silence(0.26f);
    Mix(mix, Hit(0.03f, 31, FilterKind::Bandpass, 3500.0f, 1.5f, 0.006f), 0.0f, 1.0f);
    Mix(mix, ping, 0.0f, 0.3f);
    Mix(mix, whirr, 0.015f, 0.25f);
    Mix(mix, Hit(0.04f, 33, FilterKind::Bandpass, 2600.0f, 1.5f, 0.01f), 0.11f, 0.9f);
    Mix(mix, body, 0.11f, 0.25f);
    Finish(mix, -3.0f);
    return mix;
}

Samples Victory() {
    Samples mix;
    const float run[] = {523.25f, 659.25f, 783.99f};  // C5 E5 G5
    // Notes start every 0.12 s but last 0.13 s, giving a 10 ms overlap. The chord at 0.36 s takes
    // the place of a fourth step.
    for (int i = 0; i < 3; ++i)
        Mix(mix, Horn(run[i], 0.13f, 0.012f, 0.04f, 0.0f), 0.12f * float(i), 0.75f);
    Mix(mix, Horn(1046.5f, 0.6f, 0.02f, 0.25f, 0.004f), 0.36f, 0.55f);  // C6, held
    Mix(mix, Horn(659.25f, 0.6f, 0.02f, 0.25f, 0.0f), 0.36f, 0.3f);
    Mix(mix, Horn(783.99f, 0.6f, 0.02f, 0.25f, 0.0f), 0.36f, 0.3f);
    Mix(mix, Bell(2093.0f, 0.5f, 0.15f), 0.36f, 0.12f);
    Finish(mix, -3.0f);
    return mix;
}

Samples Inflate() {
    Samples air = NoiseBurst(0.7f, 41);
    Filter(air, FilterKind::Bandpass, Glide(350.0f, 1600.0f, 0.7f), 2.0f);
    // Besides the swell, the level climbs steadily from 0.4 to 1.0, so the air grows louder as its
    // pitch rises.
    Shape(air, [](float t) { return Swell(t, 0.15f, 0.1f, 0.7f) * (0.4f + 0.6f * t / 0.7f); });

    Samples rubber = Tone(
        0.7f,
        [](float t) {
            // An exponential rise from 140 to 364 Hz (140 × 2.6) with a wobble of 4 Hz either way;
            // Glide alone has no room for the wobble.
            return 140.0f * std::pow(2.6f, t / 0.7f) + 4.0f * std::sin(kTwoPi * 9.0f * t);
        },
        Wave::Triangle);
    Shape(rubber, [](float t) { return Swell(t, 0.2f, 0.1f, 0.7f) * (t / 0.7f); });

    Samples mix;
    Mix(mix, air, 0.0f, 0.7f);
    Mix(mix, rubber, 0.0f, 0.35f);
    Finish(mix, -4.0f);
    return mix;
}

Samples Twist() {
    Samples mix = Squeak(0.3f, 750.0f, 1100.0f, 32.0f, 70.0f);
    Finish(mix, -4.0f);
    return mix;
}

Samples TwistFold() {
    Samples thock = Tone(0.06f, Glide(300.0f, 180.0f, 0.06f));
    Shape(thock, [](float t) { return Pluck(t, 0.001f, 0.015f); });
    Samples mix;
    Mix(mix, Squeak(0.2f, 1050.0f, 750.0f, 30.0f, 60.0f), 0.0f, 1.0f);
    // The second, lower squeak enters 10 ms before the first ends; the thock at 0.42 s likewise
    // catches the last 10 ms of this one.
    Mix(mix, Squeak(0.24f, 820.0f, 540.0f, 26.0f, 60.0f), 0.19f, 0.9f);
    Mix(mix, thock, 0.42f, 0.3f);
    Finish(mix, -4.0f);
    return mix;
}

Samples Pop() {
    Samples ping = Tone(0.08f, Glide(1700.0f, 1300.0f, 0.08f));
    Shape(ping, [](float t) { return Pluck(t, 0.0005f, 0.02f); });
    // Falls quickly from 140 Hz towards 50 Hz, with a time constant of 20 ms.
    Samples thump = Tone(0.15f, [](float t) { return 50.0f + 90.0f * std::exp(-t / 0.02f); });
    Shape(thump, [](float t) { return Pluck(t, 0.001f, 0.04f); });

    Samples mix = Silence(0.18f);
    Mix(mix, Hit(0.1f, 51, FilterKind::Highpass, 900.0f, 0.707f, 0.018f), 0.0f, 1.0f);
    Mix(mix, ping, 0.0f, 0.25f);
    Mix(mix, thump, 0.0f, 0.8f);
    Finish(mix, -2.0f);
    return mix;
}

}  // namespace

const std::vector<Clip>& GameClips() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The entries hold function pointers: no sound is synthesised until `make` is
    // called. main uses the name as the WAV file's base name.
    static const std::vector<Clip> clips = {
        {"get-diamond", GetDiamond},
        {"spawn-flag", SpawnFlag},
        {"add-coin", AddCoin},
        {"pick-up", PickUp},
        {"door", Door},
        {"take-picture", TakePicture},
        {"victory", Victory},
        {"inflate", Inflate},
        {"twist", Twist},
        {"twist-fold", TwistFold},
        {"pop", Pop},
    };
    return clips;
}

}  // namespace synth

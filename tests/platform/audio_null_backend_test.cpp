/*
 * Plays sounds through the audio layer and reads back its record of plays, mostly with no device
 * open. The fixture closes the device and clears the record before a test body runs, so play
 * counts start at zero and sounds end by stepped time. One test opens SDL's dummy driver to go
 * through the real mixer instead. Decoding is checked on WAV bytes that WavFile builds in memory.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// The bytes of a 16-bit PCM WAV file.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> bytes;
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(s[i]));
    };
    auto number = [&](uint32_t value, int size) {
        // Lowest byte first, the little-endian order WAV uses.
        for (int i = 0; i < size; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    };
    const auto dataSize = uint32_t(samples.size() * 2);
    text("RIFF");
    // The RIFF size leaves out its own 8 byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. Six samples give 36 + 12 = 48 in a file of 56 bytes.
    number(36 + dataSize, 4);
    text("WAVE");
    text("fmt ");
    // Length of the fmt body, which is the six numbers that follow.
    number(16, 4);
    number(1, 2);  // PCM
    number(uint32_t(channels), 2);
    number(uint32_t(rate), 4);
    // Bytes per second, then bytes per frame, then bits per sample. They must agree with the rate,
    // the channel count and the 2 byte samples.
    number(uint32_t(rate * channels * 2), 4);
    number(uint32_t(channels * 2), 2);
    number(16, 2);
    text("data");
    number(dataSize, 4);
    for (int16_t sample : samples) number(uint16_t(sample), 2);
    return bytes;
}

/// A clip of `seconds` of a rising ramp at 22050 frames per second.
AudioClipPtr Ramp(float seconds, const char* name = "Sounds/pop") {
    std::vector<int16_t> samples(size_t(seconds * 22050));
    // The modulo keeps values within int16_t; after 20000 frames, about 0.9 seconds, the ramp
    // starts again from zero.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i % 20000);
    return AudioClip::FromSamples(std::move(samples), 1, 22050, name);
}

// Audio state is static and outlives a test, so the constructor resets it instead of relying on
// what the test before left behind.
class AudioTest : public testsupport::EngineTest {
protected:
    AudioTest() {
        Audio::Close();  // the null backend, whatever the machine has
        Audio::ClearPlayed();
    }
};

TEST_F(AudioTest, NullBackendPlaysAndRecords) {
    EXPECT_FALSE(Audio::HasDevice());
    GameObject& object = Scene().CreateObject("Sound");
    AudioSource* source = object.AddComponent<AudioSource>();
    source->clip = Ramp(0.5f);
    source->volume = 0.8f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(Audio::Played().size(), 1u);
    const AudioPlay& play = Audio::Played().front();
    EXPECT_EQ(play.clip, "Sounds/pop");
    EXPECT_FLOAT_EQ(play.volume, 0.8f);
    EXPECT_FLOAT_EQ(play.pitch, 1.0f);
    EXPECT_NEAR(play.duration, 0.5f, 1e-4f);
    EXPECT_FALSE(play.onDevice);

    // 0.45 seconds is still inside the 0.5 second clip; the next step reaches 0.55 and passes its
    // end.
    StepSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchTwoHalvesTheLength) {
    const AudioClipPtr clip = Ramp(1.0f);
    const std::vector<int16_t> doubled = clip->Resampled(2.0f, 22050, 1);
    EXPECT_NEAR(double(doubled.size()), clip->Frames() / 2.0, 1.0);
    EXPECT_EQ(doubled[10], clip->Samples()[20]);  // every other sample
    // To the device's rate and channels: mono doubled into stereo, twice the frames.
    const std::vector<int16_t> device = clip->Resampled(1.0f, 44100, 2);
    // Doubling the rate and the channels gives four output samples for one source frame.
    EXPECT_NEAR(double(device.size()), clip->Frames() * 4.0, 4.0);
    // Samples are interleaved, so 4 and 5 are the left and right of frame 2 and carry the same
    // mono value.
    EXPECT_EQ(device[4], device[5]);

    AudioSource* source = Scene().CreateObject("Sound").AddComponent<AudioSource>();
    source->clip = clip;
    source->pitch = 2.0f;
    source->Play();
    EXPECT_NEAR(Audio::Played().back().duration, 0.5f, 1e-4f);
    StepSeconds(0.55);
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 0.0f;  // kept above zero, so the sound still ends
    source->Play();
    // A pitch of zero would never reach the end of the clip, so the recorded pitch is the lower
    // bound.
    EXPECT_FLOAT_EQ(Audio::Played().back().pitch, Audio::kMinPitch);
}

TEST_F(AudioTest, PlayClipOnceMakesAnEmitterThatGoesAway) {
    // 0.3 seconds at pitch 1.5 last 0.2 seconds: the emitter is there after 0.15 and gone after
    // 0.25.
    AudioSource* source = AudioSource::PlayClipOnce(Ramp(0.3f), 1.5f);
    ASSERT_TRUE(source);
    // The Ref turns false once the object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> emitter = &source->gameObject();
    EXPECT_EQ(emitter->Name(), "Sound");
    EXPECT_FLOAT_EQ(Audio::Played().back().pitch, 1.5f);
    StepSeconds(0.15);
    EXPECT_TRUE(emitter);
    StepSeconds(0.1);
    EXPECT_FALSE(emitter);
    // A null clip creates no emitter and adds no play, so the count below stays at 1.
    EXPECT_EQ(AudioSource::PlayClipOnce(nullptr), nullptr);
    EXPECT_EQ(Audio::PlayedCount(), 1u);
}

TEST_F(AudioTest, StopsWithItsSourceAndPausesWithTheApp) {
    GameObject& object = Scene().CreateObject("Engine");
    AudioSource* source = object.AddComponent<AudioSource>();
    source->clip = Ramp(1.0f);
    source->loop = true;
    source->Play();
    // The one-shot ends after 0.2 seconds, so after 2 seconds only the loop can keep the source
    // playing.
    source->PlayOneShot(Ramp(0.2f, "Sounds/twist"));
    StepSeconds(2.0);
    EXPECT_TRUE(source->isPlaying());  // the loop
    object.SetActive(false);
    EXPECT_FALSE(source->isPlaying());

    object.SetActive(true);
    source->loop = false;
    source->Play();
    Audio::PauseAll();
    StepSeconds(2.0);  // time passes while the app is away: the sound waits
    EXPECT_TRUE(source->isPlaying());
    Audio::ResumeAll();
    // The pause came right after Play, so the full second of the clip is still to be heard.
    StepSeconds(1.05);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, ADeviceThatWillNotOpenLeavesTheNullBackend) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::OpenDevice());
    // The variable belongs to the whole process, so it is removed at once to keep later tests from
    // opening the wrong driver.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(Audio::HasDevice());
    AudioSource::PlayClipOnce(Ramp(0.2f));
    ASSERT_EQ(Audio::Played().size(), 1u);
    EXPECT_FALSE(Audio::Played().back().onDevice);
}

TEST_F(AudioTest, TheMixerPlaysOnADevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent device: real mixing, no sound card
    // The result is kept so that the variable is unset before GTEST_SKIP returns from the test.
    const bool opened = Audio::OpenDevice();
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver here";
    AudioSource* source = Scene().CreateObject("Sound").AddComponent<AudioSource>();
    // Two seconds at pitch 1.5 leave about 1.3 seconds of sound, so it does not run out on its own
    // between the checks.
    source->clip = Ramp(2.0f);
    source->pitch = 1.5f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Audio::Played().back().onDevice);
    Audio::PauseAll();
    EXPECT_TRUE(source->isPlaying());  // paused voices still hold their channel
    Audio::ResumeAll();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Audio::Close();
    EXPECT_FALSE(Audio::HasDevice());
}

TEST_F(AudioTest, DecodesWavFilesAndRefusesOthers) {
    std::string error;
    AudioClipPtr clip = AudioClip::Decode(WavFile({0, 1000, -1000, 2000, 5, 6}, 2, 8000), "Sounds/door", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 8000);
    // Six interleaved samples in two channels are three frames; index 2 is the left sample of the
    // second frame.
    EXPECT_EQ(clip->Frames(), 3u);
    EXPECT_EQ(clip->Samples()[2], -1000);

    EXPECT_FALSE(AudioClip::Decode({'n', 'o', 'p', 'e'}, "x", &error));
    EXPECT_NE(error.find("neither a WAV nor an OGG"), std::string::npos);
    // The signature is right but no stream follows, so recognising the format must not be enough
    // to accept it.
    EXPECT_FALSE(AudioClip::Decode({'O', 'g', 'g', 'S', 0, 0}, "x", &error));
    std::vector<uint8_t> truncated = WavFile({1, 2, 3}, 1, 8000);
    // Twenty bytes end just after the fmt chunk's 8 byte header, before its body.
    truncated.resize(20);
    EXPECT_FALSE(AudioClip::Decode(truncated, "x", &error));
}

}  // namespace

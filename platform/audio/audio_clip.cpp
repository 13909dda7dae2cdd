/*
 * Decodes WAV and OGG Vorbis bytes into interleaved 16-bit samples and makes resampled copies of
 * them. The registered loader calls Decode, which picks a decoder by the first bytes of the data;
 * both decoders check the clip's shape with ShapeProblem and then build the clip through
 * FromSamples. Failure travels back as a null clip plus an optional message, which the loader
 * turns into a failed load. Resampled leaves the stored samples as they are, so one clip can serve
 * plays at different pitches.
 */
#include "platform/audio/audio_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "platform/content/resources.h"

namespace engine {
namespace {

const bool registered = Resources::RegisterLoader<AudioClip>(
    "AudioClip", {".wav", ".ogg"}, [](const ResourceSource& source) {
        std::string error;
        AudioClipPtr clip = AudioClip::Decode(source.ReadBytes(), source.Path(), &error);
        if (!clip) source.Fail(error);
        return clip;
    });

/// Empty when a clip of this shape may be played, else what is wrong with it.
std::string ShapeProblem(int channels, int sampleRate, size_t frames) {
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        return std::to_string(channels) + " channels (a clip is mono or stereo)";
    }
    if (sampleRate < AudioClip::kMinSampleRate || sampleRate > AudioClip::kMaxSampleRate) {
        return "sample rate " + std::to_string(sampleRate) + " Hz (expected " +
               std::to_string(AudioClip::kMinSampleRate) + " to " +
               std::to_string(AudioClip::kMaxSampleRate) + ")";
    }
    // Compared in double so that neither the product nor a rounded-down division shifts the limit;
    // a clip of exactly kMaxSeconds passes.
    if (double(frames) > AudioClip::kMaxSeconds * double(sampleRate)) {
        return "longer than " + std::to_string(int(AudioClip::kMaxSeconds)) + " seconds";
    }
    return {};
}

bool StartsWith(const std::vector<uint8_t>& bytes, const char* magic) {
    const size_t length = std::strlen(magic);
    // The size is tested first so that memcmp does not read past the end of a very short file.
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

AudioClipPtr DecodeWav(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // SDL takes the size as an int, so a larger buffer has to be refused before the cast.
    if (bytes.size() > size_t(INT32_MAX)) {
        if (error) *error = "cannot read WAV: larger than 2 GB";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes SDL close the stream, on failure too. After success `buffer` belongs to SDL, and
    // every path from here must release it with SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        if (error) *error = std::string("cannot read WAV: ") + SDL_GetError();
        return nullptr;
    }
    // Bytes in one frame over all channels: 16-bit stereo gives 2 * (16 / 8) = 4. If it is 0 the
    // division below is skipped.
    const size_t frameBytes = size_t(spec.channels) * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    if (const std::string problem =
            ShapeProblem(spec.channels, spec.freq, frameBytes ? length / frameBytes : 0);
        !problem.empty()) {
        SDL_FreeWAV(buffer);
        if (error) *error = "WAV of " + problem;
        return nullptr;
    }
    SDL_AudioCVT convert{};
    // Channels and rate are the same on both sides, so only the sample format changes.
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          spec.channels, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        if (error) *error = std::string("unsupported WAV sample format: ") + SDL_GetError();
        return nullptr;
    }
    // SDL converts in place and may need more room than the source data takes, so the buffer is
    // sized by len_mult.
    std::vector<uint8_t> work(size_t(length) * size_t(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = work.data();
    convert.len = int(length);
    if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
        if (error) *error = std::string("cannot convert WAV samples: ") + SDL_GetError();
        return nullptr;
    }
    // The size can change with the format: 1000 bytes of 8-bit mono become 2000 bytes, which is
    // 1000 samples.
    const size_t converted = convert.needed ? size_t(convert.len_cvt) : size_t(length);
    std::vector<int16_t> samples(converted / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return AudioClip::FromSamples(std::move(samples), spec.channels, spec.freq, std::move(name));
}

AudioClipPtr DecodeOgg(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    if (bytes.size() > size_t(INT32_MAX)) {
        if (error) *error = "cannot decode OGG Vorbis: larger than 2 GB";
        return nullptr;
    }
    // The result counts samples per channel, not the total, and is negative on failure.
    const int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &rate, &output);
    if (frames < 0 || !output || channels <= 0) {
        if (error) *error = "cannot decode OGG Vorbis";
        // free accepts null, so this one path serves failures with and without an output buffer.
        std::free(output);
        return nullptr;
    }
    if (const std::string problem = ShapeProblem(channels, rate, size_t(frames)); !problem.empty()) {
        if (error) *error = "OGG Vorbis of " + problem;
        std::free(output);
        return nullptr;
    }
    // Widening both factors before multiplying keeps the total from overflowing an int.
    std::vector<int16_t> samples(output, output + size_t(frames) * size_t(channels));
    std::free(output);
    return AudioClip::FromSamples(std::move(samples), channels, rate, std::move(name));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels,
                                                  int sampleRate, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->_channels = std::max(channels, 1);
    clip->_sampleRate = std::max(sampleRate, 1);
    // Drops a partial last frame: 5 samples in stereo become 4, two whole frames. The channel
    // count is raised to at least 1 above, so the remainder never divides by zero.
    samples.resize(samples.size() - samples.size() % size_t(clip->_channels));
    clip->_samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, std::string name,
                                             std::string* error) {
    // The content decides and not the file extension, so an OGG file named .wav still decodes.
    if (StartsWith(bytes, "RIFF")) return DecodeWav(bytes, std::move(name), error);
    if (StartsWith(bytes, "OggS")) return DecodeOgg(bytes, std::move(name), error);
    if (error) *error = "neither a WAV nor an OGG file";
    return nullptr;
}

float AudioClip::Length() const { return float(double(Frames()) / double(_sampleRate)); }

std::vector<int16_t> AudioClip::Resampled(float pitch, int sampleRate, int channels) const {
    const size_t frames = Frames();
    if (frames == 0 || pitch <= 0.0f || sampleRate <= 0 || channels < 1) return {};
    // Source frames to advance per output frame. Pitch 2 at equal rates gives 2; pitch 1 from
    // 22050 to 44100 Hz gives 0.5.
    const double step = double(pitch) * double(_sampleRate) / double(sampleRate);
    // Counts the positions that do not pass the last source frame: 5 frames at step 2 give floor(4
    // / 2) + 1 = 3, at 0, 2 and 4. A single frame gives 1.
    const size_t outFrames = size_t(std::floor(double(frames - 1) / step)) + 1;
    std::vector<int16_t> out(outFrames * size_t(channels));
    auto sample = [&](size_t frame, int channel) {
        // An output channel the clip lacks repeats its last one, so a mono clip fills both sides
        // of a stereo output.
        const int source = std::min(channel, _channels - 1);
        // Down to mono, the channels are averaged and not summed, which keeps the result within
        // the 16-bit range.
        if (channels == 1 && _channels > 1) {
            int sum = 0;
            for (int c = 0; c < _channels; ++c) sum += _samples[frame * size_t(_channels) + size_t(c)];
            return float(sum) / float(_channels);
        }
        return float(_samples[frame * size_t(_channels) + size_t(source)]);
    };
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = double(i) * step;
        const size_t index = std::min(size_t(position), frames - 1);
        // At the last frame the neighbour is the frame itself, so the blend holds its value and
        // does not read past the end.
        const size_t next = std::min(index + 1, frames - 1);
        const float t = float(position - double(index));
        for (int c = 0; c < channels; ++c) {
            // Linear blend between neighbouring frames: 100 and 200 at t = 0.25 give 125.
            const float value = sample(index, c) + (sample(next, c) - sample(index, c)) * t;
            // Clamped before the narrowing so that a value cannot wrap round, and rounded to the
            // nearest step instead of cut towards zero.
            out[i * size_t(channels) + size_t(c)] = int16_t(std::lround(std::clamp(value, -32768.0f, 32767.0f)));
        }
    }
    return out;
}

}  // namespace engine

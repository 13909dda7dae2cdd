/*
 * Writes a fixed 44-byte WAV header and then the samples as 16-bit integers. The sizes in the
 * header are computed from the sample count beforehand, so the stream is written straight through
 * without seeking back.
 */
#include "tools/sound_synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {char(value & 0xff), char(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t value) {
    Put16(out, uint16_t(value & 0xffff));
    Put16(out, uint16_t(value >> 16));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Samples& samples) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBitsPerSample = 16;
    constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const uint32_t dataBytes = uint32_t(samples.size()) * kBlockAlign;
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);  // size of the format chunk
    Put16(out, 1);   // PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBitsPerSample);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (const float sample : samples) {
        // Clamping first keeps the value within int16_t: 1.0 becomes 32767 and -1.0 becomes
        // -32767.
        const float scaled = std::round(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put16(out, uint16_t(int16_t(scaled)));
    }
    return bool(out);
}

}  // namespace synth

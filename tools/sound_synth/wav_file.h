#pragma once
// Writes 16-bit PCM mono WAV files at 44.1 kHz.

#include <filesystem>

#include "tools/sound_synth/dsp.h"

namespace synth {

/// Samples in [-1, 1] (clamped); false when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const Samples& samples);

}  // namespace synth

// sound_synth: writes the game's sound effects as WAV files (44.1 kHz, 16-bit,
// mono). Every clip is synthesised from fixed seeds, so a run reproduces the
// committed files:
//
//   sound_synth [output-folder]     (default: content/resources/Sounds of the source tree)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/wav_file.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: sound_synth [output-folder]\n");
        return 2;
    }
    const std::filesystem::path folder =
        argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(RIDGEFIRE_SOUNDS_DIR);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "sound_synth: cannot create %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const synth::Clip& clip : synth::GameClips()) {
        const synth::Samples samples = clip.make();
        const std::filesystem::path file = folder / (clip.name + ".wav");
        if (!synth::WriteWav(file, samples)) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", file.c_str());
            return 1;
        }
        float peak = 0.0f;
        for (const float sample : samples) peak = std::max(peak, std::abs(sample));
        std::printf("%-14s %4.0f ms  peak %5.1f dBFS  %s\n", clip.name.c_str(),
                    1000.0 * double(samples.size()) / synth::kSampleRate,
                    20.0 * std::log10(double(peak)), file.c_str());
    }
    return 0;
}

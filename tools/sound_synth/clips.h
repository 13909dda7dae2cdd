#pragma once
// The recipes of the game's eleven sound effects, by clip name (the resource
// "Sounds/<name>").

#include <string>
#include <vector>

#include "tools/sound_synth/dsp.h"

namespace synth {

struct Clip {
    std::string name;
    Samples (*make)();
};

/// Every clip, in the order of the game's sound table.
const std::vector<Clip>& GameClips();

}  // namespace synth

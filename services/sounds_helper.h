#pragma once
// The game's short sound effects by name. Each clip is the resource
// "Sounds/<clip name>"; a play makes its own emitter object named "Sound" and
// happens only while the sound switch is on.

#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Assets::Scripts::Sounds {

class SoundsHelper {
public:
    SoundsHelper() = delete;

    enum class Sound : int32_t {
        GET_DIAMOND = 0,   // "get-diamond"
        SPAWN_FLAG = 1,    // "spawn-flag"
        ADD_COIN = 2,      // "add-coin"
        PICK_UP = 3,       // "pick-up"
        DOOR = 4,          // "door"
        TAKE_PICTURE = 5,  // "take-picture"
        VICTORY = 6,       // "victory"
        INFLATE = 7,       // "inflate"
        TWIST = 8,         // "twist"
        TWIST_FOLD = 9,    // "twist-fold"
        POP = 10,          // "pop"
    };

    /// The clip of an effect; none for values outside the table (negative included).
    static engine::AudioClipPtr GetAudioClipByEnum(Sound sound);
    /// The clip "Sounds/<key>"; none when there is no such resource.
    static engine::AudioClipPtr GetAudioClipByKey(const std::string& key);
    /// Plays the effect once at `pitch` (1: the clip's own), while sound is on.
    static void PlaySound(Sound sound, float pitch);
};

}  // namespace Assets::Scripts::Sounds

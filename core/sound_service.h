#pragma once
// The two persisted switches of the game, sound and vibration (both on when
// never set), with their toggles, and the two ways of making a noise that
// respect them. Haptic pulses elsewhere in the game do not ask the vibration
// switch: the settings menu applies it to the haptics' global flag instead.

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"

namespace Tarvello::Sound {

class SoundService {
public:
    SoundService() = delete;

    static inline const std::string SOUND_KEY = "SOUND_KEY";
    static inline const std::string VIBRATE_KEY = "VIBRATE_KEY";

    static bool GetStateSound();
    static void SetStateSound(bool state);
    /// Flips the sound switch; `onChange` (may be empty) gets the switch as stored afterwards.
    static void EnableOrDisableSound(const std::function<void(bool)>& onChange);

    static bool GetStateVibrate();
    static void SetStateVibrate(bool state);
    static void EnableOrDisableVibrate();

    /// Plays the clip once at its own pitch on a new emitter object named "Sound"
    /// in the live scene, while sound is on; nothing at all otherwise.
    static void PlaySound(const engine::AudioClipPtr& audioClip);
    /// The device's plain vibration, while vibration is on.
    static void Vibrate();
};

}  // namespace Tarvello::Sound

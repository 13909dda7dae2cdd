#pragma once
// AudioSource: an emitter of sounds on an object. Play() plays its clip (and
// stops the one it played before), PlayOneShot() layers further sounds; all of
// them stop when the source is disabled or destroyed. Sounds are not placed in
// space: every emitter is heard at its volume.
//
// For a fire-and-forget sound, PlayClipOnce() makes an emitter object that
// plays the clip once and destroys itself when the clip has ended.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    /// 1 is the clip's own pitch; 2 an octave up (and half as long).
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    void Stop();
    /// True while any sound this source started is still playing.
    bool isPlaying() const;

    /// Plays `clip` once at `pitch` on a new object named `name` in the active
    /// scene, destroyed when the clip has ended; null (and no object) without a clip.
    static AudioSource* PlayClipOnce(const AudioClipPtr& clip, float pitch = 1.0f,
                                     float volume = 1.0f, const std::string& name = "Sound");

private:
    uint64_t _voice = 0;                // of Play()
    std::vector<uint64_t> _oneShots;    // of PlayOneShot(), pruned as they end
};

}  // namespace engine

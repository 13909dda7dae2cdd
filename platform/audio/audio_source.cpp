/*
 * Ties voices started through Audio to a component's lifetime. One handle follows Play and a list
 * follows the layered one-shots; Stop silences both, and OnDisable goes through it. Volume and
 * pitch are read when a sound starts, so changing them later affects only the next one.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/content/resource_field.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace engine {

RIDGEFIRE_COMPONENT(AudioSource, RF_FIELD(clip), RF_FIELD(volume), RF_FIELD(pitch), RF_FIELD(loop),
                    RF_FIELD(playOnAwake));

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    // The old voice must be stopped before its handle is overwritten, or Stop could no longer
    // reach it.
    Audio::Stop(_voice);
    _voice = clip ? Audio::Play(*clip, volume, pitch, loop) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    // Drops ended voices first, so the list does not grow with every one-shot.
    std::erase_if(_oneShots, [](uint64_t voice) { return !Audio::IsPlaying(voice); });
    if (const uint64_t voice = Audio::Play(*oneShot, volume * volumeScale, pitch, false)) {
        _oneShots.push_back(voice);
    }
}

void AudioSource::Stop() {
    Audio::Stop(_voice);
    _voice = 0;
    for (uint64_t voice : _oneShots) Audio::Stop(voice);
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    return Audio::IsPlaying(_voice) ||
           std::any_of(_oneShots.begin(), _oneShots.end(), [](uint64_t v) { return Audio::IsPlaying(v); });
}

AudioSource* AudioSource::PlayClipOnce(const AudioClipPtr& clip, float pitch, float volume,
                                       const std::string& name) {
    if (!clip) return nullptr;
    GameObject& emitter = Engine::Current().ActiveScene().CreateObject(name);
    AudioSource* source = emitter.AddComponent<AudioSource>();
    source->clip = clip;
    source->pitch = pitch;
    source->volume = volume;
    source->Play();
    // Uses the clamped pitch, as the play itself does: a 2 s clip at pitch 100 plays at 8, so the
    // emitter goes after 0.25 s.
    Destroy(&emitter, clip->Length() / Audio::ClampPitch(pitch));
    return source;
}

}  // namespace engine

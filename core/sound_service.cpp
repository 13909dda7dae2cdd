/*
 * Keeps the sound and vibration switches in the preference store and asks them before each noise.
 * Nothing is cached, so a change counts from the next call.
 */
#include "core/sound_service.h"

#include "core/preference_service.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/haptics.h"

namespace Tarvello::Sound {

using Storage::PreferenceService;

bool SoundService::GetStateSound() {
    return PreferenceService::Get<bool>(SOUND_KEY, true);
}
void SoundService::SetStateSound(bool state) {
    PreferenceService::Set<bool>(SOUND_KEY, state);
}

void SoundService::EnableOrDisableSound(const std::function<void(bool)>& onChange) {
    SetStateSound(!GetStateSound());
    if (onChange) onChange(GetStateSound());
}

bool SoundService::GetStateVibrate() {
    return PreferenceService::Get<bool>(VIBRATE_KEY, true);
}
void SoundService::SetStateVibrate(bool state) {
    PreferenceService::Set<bool>(VIBRATE_KEY, state);
}
// On a fresh store the switch reads as on, so the first flip stores off.
void SoundService::EnableOrDisableVibrate() {
    SetStateVibrate(!GetStateVibrate());
}

// The switch is asked only at the start; turning it off does not stop a clip here.
void SoundService::PlaySound(const engine::AudioClipPtr& audioClip) {
    if (!GetStateSound()) return;
    engine::AudioSource::PlayClipOnce(audioClip, 1.0f, 1.0f, "Sound");
}

void SoundService::Vibrate() {
    if (GetStateVibrate()) engine::Haptics::Vibrate();
}

}  // namespace Tarvello::Sound

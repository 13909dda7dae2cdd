/*
 * Maps sound effects to clip resources and plays them while the sound switch is on.
 */
#include "services/sounds_helper.h"

#include <array>

#include "core/sound_service.h"
#include "platform/audio/audio_source.h"
#include "platform/content/resources.h"

namespace Assets::Scripts::Sounds {
namespace {

// Indexed by the Sound value, so the order must match the enum.
constexpr std::array<const char*, 11> kClipNames = {
    "get-diamond", "spawn-flag", "add-coin", "pick-up",    "door", "take-picture",
    "victory",     "inflate",    "twist",    "twist-fold", "pop",
};

}  // namespace

engine::AudioClipPtr SoundsHelper::GetAudioClipByEnum(Sound sound) {
    // A negative value wraps to a large one, -1 to 4294967295, so one upper bound check covers
    // both ends.
    const auto index = static_cast<uint32_t>(sound);
    if (index >= kClipNames.size()) return nullptr;
    return GetAudioClipByKey(kClipNames[index]);
}

engine::AudioClipPtr SoundsHelper::GetAudioClipByKey(const std::string& key) {
    return engine::Resources::Load<engine::AudioClip>("Sounds/" + key);
}

void SoundsHelper::PlaySound(Sound sound, float pitch) {
    // Tested first, so no clip is looked up while sound is off.
    if (!Tarvello::Sound::SoundService::GetStateSound()) return;
    engine::AudioSource::PlayClipOnce(GetAudioClipByEnum(sound), pitch, 1.0f, "Sound");
}

}  // namespace Assets::Scripts::Sounds

/*
 * Stores each one-time hint as its own integer entry, which reads as not done until it is set to
 * 1; setting it again changes nothing, and nothing here resets it.
 */
#include "core/tutorial_database.h"

#include "platform/prefs/player_prefs.h"

namespace {

constexpr const char* kTapToSwitchKey = "tap-to-switch-key";
constexpr const char* kPurchasedMissileKey = "purchased-missile-key";

}  // namespace

void TutorialDatabase::OnTapToSwitch() {
    engine::PlayerPrefs::SetInt(kTapToSwitchKey, 1);
}
bool TutorialDatabase::HasTapToSwitch() {
    return engine::PlayerPrefs::GetInt(kTapToSwitchKey, 0) == 1;
}

void TutorialDatabase::OnPurchasedMissile() {
    engine::PlayerPrefs::SetInt(kPurchasedMissileKey, 1);
}
// Leaves the commit to the caller, who must make it for the flag to be stored.
void TutorialDatabase::OnPurchasedMissile(engine::PrefsTransaction& save) {
    save.SetInt(kPurchasedMissileKey, 1);
}
bool TutorialDatabase::HasPurchasedMissile() {
    return engine::PlayerPrefs::GetInt(kPurchasedMissileKey, 0) == 1;
}

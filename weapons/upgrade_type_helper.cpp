/*
 * Maps an upgrade type to its preference key, keeps the level under that key, and derives the
 * gameplay value from the level. Values are computed on every call and not stored, so changing a
 * step or limit here also changes what existing saves give.
 */
#include "weapons/upgrade_type_helper.h"

#include <algorithm>

#include "core/constants.h"
#include "core/stored_count.h"
#include "platform/prefs/player_prefs.h"

using Assets::Scripts::Global::Constants;

namespace {

constexpr float kSpeedStep = 0.15f;
constexpr float kSpeedCap = 5.0f;
constexpr float kDamageStep = 2.0f;
constexpr float kReloadTimeStep = 0.075f;
constexpr float kReloadTimeFloor = 1.0f;  // seconds

}  // namespace

std::string UpgradeTypeHelper::GetLabelByType(UpgradeType type) {
    switch (type) {
        case UpgradeType::SPEED:
            return "Speed";
        case UpgradeType::DAMAGE:
            return "Damage";
        case UpgradeType::RELOAD_TIME:
            return "ReloadTime";
    }
    return "";
}

std::string UpgradeTypeHelper::GetKeyByType(UpgradeType type) {
    switch (type) {
        case UpgradeType::SPEED:
            return Constants::SPEED_UPGRADE_KEY;
        case UpgradeType::DAMAGE:
            return Constants::DAMAGE_UPGRADE_KEY;
        case UpgradeType::RELOAD_TIME:
            return Constants::RELOAD_TIME_UPGRADE_KEY;
    }
    return "";
}

int32_t UpgradeTypeHelper::GetLevelByType(UpgradeType type) {
    const std::string key = GetKeyByType(type);
    // Without a key the level is 1, which means zero steps in GetValueByType.
    return key.empty() ? 1 : StoredCount::Read(key, 1, 1, MAX_UPGRADE_LEVEL);
}

void UpgradeTypeHelper::SetLevelByType(UpgradeType type, int32_t level) {
    engine::PrefsTransaction save;
    SetLevelByType(save, type, level);
    save.Commit();
}

// Leaves the commit to the caller, so the level is saved together with the transaction's other
// writes.
void UpgradeTypeHelper::SetLevelByType(engine::PrefsTransaction& save, UpgradeType type,
                                       int32_t level) {
    const std::string key = GetKeyByType(type);
    // A level of 0 is written as 1, which keeps the step count from going negative.
    if (!key.empty()) save.SetInt(key, std::clamp(level, 1, MAX_UPGRADE_LEVEL));
}

int32_t UpgradeTypeHelper::GetPriceByLevel(int32_t level) {
    // Level 1 costs 50 and level 2 costs 63; the highest level gives 13,000,037, which fits in
    // int32_t.
    return 13 * level + 37;
}

float UpgradeTypeHelper::GetValueByType(UpgradeType type) {
    // Level 1 yields the initial value. Level 3 is two steps: speed +0.30, damage +4, reload time
    // −0.15 s, before the limits.
    const float steps = float(GetLevelByType(type) - 1);
    switch (type) {
        case UpgradeType::SPEED:
            return std::min(Constants::SPEED_INITIAL_VALUE + kSpeedStep * steps, kSpeedCap);
        case UpgradeType::DAMAGE:
            return Constants::DAMAGE_INITIAL_VALUE + kDamageStep * steps;
        case UpgradeType::RELOAD_TIME:
            // Without the floor, high levels would push the reload time below zero.
            return std::max(Constants::RELOAD_TIME_INITIAL_VALUE - kReloadTimeStep * steps,
                            kReloadTimeFloor);
    }
    return 0.0f;
}

#pragma once
// Upgrade levels, values and prices. A level is stored per upgrade (1 when
// absent); the value grows with it up to a cap (SPEED 5) or down to a floor
// (RELOAD_TIME 1 s); DAMAGE has no cap. Buying the next level costs 13 × L + 37.
// Types outside the enumeration have an empty label and key and the value 0.

#include <cstdint>
#include <string>

#include "weapons/upgrade_type.h"

namespace engine {
class PrefsTransaction;
}

class UpgradeTypeHelper {
public:
    UpgradeTypeHelper() = delete;

    /// Upgrade levels count from 1 to this (prices stay far from the int limit).
    static constexpr int32_t MAX_UPGRADE_LEVEL = 1000000;

    static std::string GetLabelByType(UpgradeType type);
    static int32_t GetLevelByType(UpgradeType type);
    static void SetLevelByType(UpgradeType type, int32_t level);
    /// The same write as part of a purchase's transaction.
    static void SetLevelByType(engine::PrefsTransaction& save, UpgradeType type, int32_t level);
    /// Price of the next level when the current one is `level`.
    static int32_t GetPriceByLevel(int32_t level);
    /// The value at the stored level: SPEED factor, DAMAGE points, RELOAD_TIME seconds.
    static float GetValueByType(UpgradeType type);

private:
    static std::string GetKeyByType(UpgradeType type);
};

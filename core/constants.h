#pragma once
// The game's fixed numbers and preference keys. Read-only; every part of the
// game reads them directly.

#include <cstdint>
#include <string>

#include "platform/math.h"

namespace Assets::Scripts::Global {

class Constants {
public:
    Constants() = delete;

    /// World gravity in units/s²; shells add their own extra gravity on top.
    static constexpr engine::Vector3 GRAVITY{0.0f, -25.0f, 0.0f};
    /// Not loaded by anything: the main menu lives inside every level scene.
    static inline const std::string MAIN_MENU_SCENE = "MainMenu";

    static inline const std::string CURRENT_LEVEL_KEY = "CurrentLevel";
    static inline const std::string MONEY_AMOUNT_KEY = "MoneyAmount";
    static inline const std::string DAMAGE_UPGRADE_KEY = "DamageUpgradeKey";
    static inline const std::string SPEED_UPGRADE_KEY = "SpeedUpgradeKey";
    static inline const std::string RELOAD_TIME_UPGRADE_KEY = "ReloadTimeUpgradeKey";

    static constexpr int32_t DiamondEarnedByLevel = 10;
    /// Length of the level cycle: after level 20 the loop starts again at 1.
    static constexpr int32_t MAX_LEVEL = 20;
    static constexpr int32_t MONEY_EARNED_BY_TARGET = 10;
    /// Build switch: the loading scene loads the promotional scene instead of a level.
    static constexpr bool IS_PROMOTIONAL_VIDEO = false;

    /// Upgrade values at upgrade level 1.
    static constexpr float DAMAGE_INITIAL_VALUE = 50.0f;
    static constexpr float RELOAD_TIME_INITIAL_VALUE = 3.0f;  // seconds
    static constexpr float SPEED_INITIAL_VALUE = 1.0f;

    /// Fever gauge gain per destroyed target: five kills fill an empty gauge.
    static constexpr float FEVER_VALUE = 0.22f;
    static constexpr int32_t SALVE_BULLET_COUNT = 6;

    /// Speed factors of the shell kinds (CLASSIC and SALVE share the first).
    static constexpr float BULLET_CLASSIC_SPEED = 1.5f;
    static constexpr float BULLET_BIG_SPEED = 0.5f;
    static constexpr float BULLET_FAST_SPEED = 5.0f;

    /// Shop prices of one shell; CLASSIC carries the SALVE price.
    static constexpr int32_t BULLET_SALVE_PRICE = 50;
    static constexpr int32_t BULLET_FAST_PRICE = 100;
    static constexpr int32_t BULLET_BIG_PRICE = 150;
};

}  // namespace Assets::Scripts::Global

#pragma once
// The three upgrades the shop sells. Each has a stored level starting at 1
// (see UpgradeTypeHelper).

#include <cstdint>
#include <utility>

enum class UpgradeType : int32_t {
    SPEED = 0,
    DAMAGE = 1,
    RELOAD_TIME = 2,
};

namespace engine {
template <class E>
struct EnumTraits;
}  // namespace engine

/// Lets content name the upgrade of a shop item ("upgradeType": "DAMAGE").
template <>
struct engine::EnumTraits<UpgradeType> {
    static constexpr std::pair<const char*, UpgradeType> values[] = {
        {"SPEED", UpgradeType::SPEED},
        {"DAMAGE", UpgradeType::DAMAGE},
        {"RELOAD_TIME", UpgradeType::RELOAD_TIME},
    };
};

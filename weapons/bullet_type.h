#pragma once
// The four shell kinds. The numbers are stored (shell counts) and authored
// (shell resources), so they never change.

#include <cstdint>
#include <utility>

enum class BulletType : int32_t {
    CLASSIC = 0,
    BIG = 1,
    FAST = 2,
    SALVE = 3,
};

namespace engine {
template <class E>
struct EnumTraits;
}  // namespace engine

/// Lets content name the kind ("bulletType": "FAST").
template <>
struct engine::EnumTraits<BulletType> {
    static constexpr std::pair<const char*, BulletType> values[] = {
        {"CLASSIC", BulletType::CLASSIC},
        {"BIG", BulletType::BIG},
        {"FAST", BulletType::FAST},
        {"SALVE", BulletType::SALVE},
    };
};

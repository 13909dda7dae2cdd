#pragma once
// The small card beside the fire button: the selected shell kind and how many
// are left, "x{0}". The fire button shows one card per kind.

#include <cstdint>

#include "platform/component.h"
#include "platform/ref.h"
#include "weapons/bullet_type.h"

namespace engine {
class Text;
}  // namespace engine

class MiniCardController : public engine::Component {
public:
    /// The shell kind shown.
    BulletType bulletType = BulletType::CLASSIC;
    /// "x{0}" with the count; may be empty (then counts are ignored).
    engine::Ref<engine::Text> bulletCountText;

    void SetBulletCount(int32_t count);
};

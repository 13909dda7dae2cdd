#pragma once
// One marker of the main menu's level strip: a body, a connector line to its
// neighbour and the level number, blue once reached and white ahead.

#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelUIData : public engine::Component {
public:
    /// Marker body; may be empty.
    engine::Ref<engine::Image> content;
    /// Connector line to the neighbouring marker, coloured like the body; may be empty.
    engine::Ref<engine::Image> line;
    /// "{0}" with the level; may be empty.
    engine::Ref<engine::Text> text;
    /// Content only: the code never changes it.
    engine::Ref<engine::Image> bossImage;
    /// Reached levels.
    engine::Color _blueColor = engine::Colors::FromBytes(75, 175, 230, 255);
    /// Levels ahead.
    engine::Color _whiteColor{1.0f, 1.0f, 1.0f, 1.0f};

    /// Shows `level` and colours the marker as reached or ahead.
    void RefreshUI(int32_t level, bool isUnlock);
};

#pragma once
// Outline: a coloured rim around the meshes of its object and of its
// descendants (an inverted hull drawn behind them), shown while the
// component is enabled. The game switches it on for the targets the player is
// to shoot now.

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/active_list.h"

namespace engine {

class Outline : public Component {
public:
    Color color = Colors::FromBytes(255, 214, 38);
    /// Pixels on a 1920-pixel-high screen; scaled with the screen height.
    float width = 7.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// Every enabled outline of every live scene (unordered).
    static const std::vector<Outline*>& Active();

private:
    size_t _activeSlot = ActiveList<Outline>::kNotListed;
};

}  // namespace engine

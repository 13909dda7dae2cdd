#pragma once
// TargetToKill: marks an object the player must destroy, and the firing spot
// from which. Its outline effects stay off until the player's list takes the
// target in (ShowOutline).

#include <optional>
#include <vector>

#include "platform/bounds.h"

#include "platform/component.h"
#include "platform/ref.h"

namespace engine {
class Outline;
}  // namespace engine

class TargetToKill : public engine::Component {
public:
    /// The firing spot at which this becomes the player's target (unused on bonus levels).
    int stepIndex = 1;

    void Awake() override;

    /// Highlights the target: every outline on it and below it.
    void ShowOutline();
    /// The box a player sees of the target: its shown meshes, the arrow above
    /// it aside; nothing when it shows none.
    std::optional<engine::Bounds> ShownBounds() const;

private:
    std::vector<engine::Ref<engine::Outline>> _outlines;
};

#pragma once
// TargetToKill: marks an object the player must destroy, and the firing spot
// from which. Its outline effects stay off until the player's list takes the
// target in (ShowOutline).

#include <vector>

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

private:
    std::vector<engine::Ref<engine::Outline>> _outlines;
};

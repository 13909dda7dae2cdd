#pragma once
// Chain reactions among a level's explosive props: a prop's blast sets off
// every other prop whose body it reaches, and those in turn. The level checks
// keep hostages and allies out of the damage of every chain a prop can start.

#include <cstddef>
#include <vector>

#include "platform/math.h"

namespace engine {
class GameObject;
}

namespace author {

struct ExplosiveProp {
    const engine::GameObject* object = nullptr;
    engine::Vector3 point{0.0f};  // where it goes off: the middle of its body
    float radius = 0.0f;          // its blast: props whose body it reaches go off
    float radiusEnemy = 0.0f;     // its damage
    float size = 0.0f;            // half its body's diagonal: how near a blast must come
};

/// One prop of a chain and the one whose blast set it off (itself for the start).
struct ChainLink {
    size_t prop = 0;
    size_t setOffBy = 0;
};

/// For each prop, the chain it starts: itself first, then every prop reached
/// in turn, breadth first.
std::vector<std::vector<ChainLink>> ChainsOf(const std::vector<ExplosiveProp>& props);

}  // namespace author

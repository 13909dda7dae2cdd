#pragma once
// The sphere queries and pushes that blasts and deaths share.

#include <vector>

#include "platform/math.h"

namespace engine {
class Collider;
}  // namespace engine

/// Every collider touching a ball, in a list borrowed for the life of the
/// query: blasts allocate nothing after the first few, and a chain explosion
/// started inside another one's loop gets a list of its own.
class BlastQuery {
public:
    BlastQuery(const engine::Vector3& centre, float radius);
    ~BlastQuery();
    BlastQuery(const BlastQuery&) = delete;
    BlastQuery& operator=(const BlastQuery&) = delete;

    /// Valid until the end of the frame.
    const std::vector<engine::Collider*>& Colliders() const { return *_colliders; }

private:
    std::vector<engine::Collider*>* _colliders;
};

/// Pushes the body of every collider within `radius` of `queryCentre` (a body
/// with several colliders once per collider) with an explosion force of
/// `force` from `forceCentre` over the same radius, applied over one physics step.
void PushBodiesAround(const engine::Vector3& queryCentre, float radius, float force,
                      const engine::Vector3& forceCentre, float upwardsModifier);

/// PushBodiesAround from the ground under `centre` (height 0), so the bodies
/// fly up and outward: the death push of crowds and hostages.
void PushFromGroundBelow(const engine::Vector3& centre, float radius, float force,
                         float upwardsModifier);

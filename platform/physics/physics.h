#pragma once
// Physics: the static facade over the engine's physics world: gravity and
// the queries. Queries see bodies where the last physics step left them and
// colliders enabled since; a transform written after the step is seen from
// the next one (or after SyncTransforms()).
//
// Triggers: queries hit trigger colliders unless told otherwise, per call
// (QueryTriggerInteraction) or for all calls (SetQueriesHitTriggers).
// Results point at live colliders: valid until the end of the frame; keep a
// Ref<> to hold one longer.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // of the surface hit, unit
    float distance = 0.0f;  // from the start of the ray or line

    /// The body of the collider hit, or null when it is static.
    Rigidbody* rigidbody() const;
    /// The body's transform, or the collider's when it is static.
    Transform* transform() const;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kIgnoreRaycastLayers = 1u << 2;  // layer 2, "Ignore Raycast"
    static constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~kIgnoreRaycastLayers;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // [SECTION] World settings
    /// World gravity, m/s²; a setting that lasts across scenes, applied from the next step.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
    /// Whether queries with UseGlobal hit triggers (default true).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Pushes transforms written since the last step to their bodies and colliders now.
    static void SyncTransforms();
    /// Dynamic bodies in the world that are awake (a pass over the bodies: not per frame).
    static size_t AwakeBodyCount();

    // [SECTION] Overlap
    /// Every collider on the mask's layers whose shape touches the ball, each once,
    /// in no particular order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// As OverlapSphere, into `results` (cleared first); returns the count.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider on the mask's layers touches the ball.
    static bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // [SECTION] Rays and sweeps (a ray starting inside a collider does not hit it)
    /// The first collider on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider along `direction` within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider a box (half extents, rotation) meets when swept from
    /// `center` along `direction` over `maxDistance`, each once, nearest first.
    static std::vector<RaycastHit> BoxCastAll(
        const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
        const Quaternion& orientation, float maxDistance = kInfinity,
        uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine

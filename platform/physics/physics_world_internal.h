#pragma once
// The physics world's shared state (module-internal): the Bullet world and the
// records of the bodies, colliders and joints in it. Only platform/physics
// includes this header.
//
// Who owns what: each component owns its record (and the Bullet objects in
// it); the world lists the records of enabled components. Structural changes
// (a collider added, a body switched) take the affected Bullet objects out of
// the Bullet world at once and rebuild them at the next Flush(), which runs
// before each step and each query, never during one.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/collider_geometry.h"
#include "platform/physics/contact_events.h"

namespace engine {
class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

struct BodyState;
struct JointState;
struct WorldState;

/// What a Bullet collision object stands for (its user index); its user
/// pointer is the BodyState of a body, the ColliderState otherwise.
enum class ObjectKind : int { Body = 1, StaticCollider = 2, BodyTrigger = 3 };

/// Broadphase groups. Two objects pair when each one's group is in the
/// other's mask: solids meet what can move against them, triggers meet
/// anything that moves; static meets static never.
enum Group : int {
    kDynamicSolid = 1,
    kKinematicSolid = 2,
    kStaticSolid = 4,
    kBodyTrigger = 8,
    kStaticTrigger = 16,
};
constexpr int kAllGroups = kDynamicSolid | kKinematicSolid | kStaticSolid | kBodyTrigger | kStaticTrigger;
constexpr int MaskOf(int group) {
    switch (group) {
        case kDynamicSolid: return kAllGroups;
        case kKinematicSolid: return kDynamicSolid | kBodyTrigger | kStaticTrigger;
        case kStaticSolid: return kDynamicSolid | kBodyTrigger;
        case kBodyTrigger: return kAllGroups;
        case kStaticTrigger: return kDynamicSolid | kKinematicSolid | kBodyTrigger;
        default: return 0;
    }
}

struct ColliderState {
    ColliderState(WorldState& world, Collider& collider, uint32_t id);
    ~ColliderState();
    bool IsTrigger() const { return trigger; }

    // What queries read comes first.
    Collider& collider;
    ColliderGeometry geometry;
    bool trigger = false;          // the component's flag when it was last attached
    bool objectInWorld = false;
    Pose bodyLocal;                // the shape's frame in the body's centre-of-mass frame
    WorldState* world;
    const uint32_t id;             // new each time the collider enters the world
    BodyState* body = nullptr;     // the body it moves with; null when static
    Vector3 builtScale{-1.0f};     // scale `geometry` was built for
    bool geometryStale = true;
    std::unique_ptr<btCollisionObject> object;  // static colliders and body triggers
    Pose objectLocal;   // the collider object's pose in the body object's frame
    uint64_t syncedVersion = 0;  // transform version the world last saw
    bool pending = false;        // listed in WorldState::pendingColliders
};

struct BodyState {
    explicit BodyState(Rigidbody& rigidbody);
    ~BodyState();
    bool IsKinematic() const;

    // What queries read comes first.
    ColliderState* soleShape = nullptr;  // the one shape when there is no compound
    std::vector<ColliderState*> shapes;  // solids with a shape, in compound child order
    std::unique_ptr<btCompoundShape> compound;
    WorldState* world = nullptr;  // while registered
    Rigidbody& rigidbody;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> solids;
    std::vector<ColliderState*> triggers;
    std::vector<JointState*> joints;     // built joints that use this body
    Vector3 centerOfMass{0.0f};          // in the object's frame (world units)
    bool customCenterOfMass = false;
    bool inWorld = false;                // the Bullet body is in the Bullet world
    bool pending = false;                // listed in WorldState::pendingBodies
    uint64_t syncedVersion = 0;
    int depth = 0;                       // ancestors of the object: parents are written back first
    bool hasMoveTarget = false;          // MovePosition/MoveRotation before the next step
    Pose moveTarget;
    Vector3 velocityBefore{0.0f};        // when the step began
    bool awakeBefore = false;
};

struct JointState {
    JointState(WorldState& world, CharacterJoint& joint);
    ~JointState();

    WorldState* world;
    CharacterJoint& joint;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyState* own = nullptr;        // while built
    BodyState* connected = nullptr;  // null when held to the world
    bool inWorld = false;
    bool pending = false;
    bool framesCaptured = false;     // the rest pose, taken the first time both bodies are there
    btTransform frameOwn;            // in the bodies' centre-of-mass frames
    btTransform frameConnected;
};

/// Keeps a body's own triggers from pairing with it, on top of the groups.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct WorldState {
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    /// The running engine's world, or null.
    static WorldState* Current();

    // Bullet: members are destroyed in reverse order, the world first.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter pairFilter;
    btDiscreteDynamicsWorld world;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::vector<BodyState*> bodies;  // parents before children unless orderDirty
    bool orderDirty = false;
    std::vector<ColliderState*> colliders;
    std::vector<JointState*> joints;
    std::unordered_map<const GameObject*, BodyState*> bodyByObject;
    std::vector<BodyState*> pendingBodies;
    std::vector<ColliderState*> pendingColliders;
    std::vector<JointState*> pendingJoints;
    uint32_t nextColliderId = 1;
    bool aabbsStale = false;  // bodies moved in the last step: refresh boxes before a query
    std::vector<BodyState*> writtenScratch;
    std::vector<ColliderState*> placedStatics;  // awake for one step (see WakeForOneStep)
    std::vector<const btCollisionObject*> queryCandidates;  // scratch of OverlapSphere
    ContactEvents contacts;

    // [SECTION] Membership (physics_membership.cpp)
    void AddBody(BodyState& body);
    void RemoveBody(BodyState& body);
    std::unique_ptr<ColliderState> AddCollider(Collider& collider);
    /// Takes the collider out, delivering the exits of its trigger pairs.
    void RemoveCollider(std::unique_ptr<ColliderState> collider);
    /// The collider's shape or trigger flag changed: rebuilt at the next Flush.
    void Reattach(ColliderState& collider, bool shapeChanged);
    void AddJoint(JointState& joint);
    void RemoveJoint(JointState& joint);
    /// Takes the body out of the Bullet world until the next Flush rebuilds it.
    void Invalidate(BodyState& body);
    /// Takes a static collider's or body trigger's Bullet object out of the Bullet world.
    void TakeOut(ColliderState& collider);
    /// Static objects sleep, so pairs with sleeping bodies keep their state; one
    /// just placed or moved stays awake for a step so that those pairs are found.
    void WakeForOneStep(ColliderState& collider);
    void SettlePlacedStatics();
    void InvalidateJoint(JointState& joint);
    /// Rebuilds what changed since the last call.
    void Flush();
    BodyState* FindOwner(const ColliderState& collider) const;

    // [SECTION] Bodies (physics_bodies.cpp)
    void RebuildBody(BodyState& body);
    /// A static collider's Bullet object, placed where its transform is.
    void BuildStatic(ColliderState& collider);
    /// Kinematic or dynamic, as the component says, keeping the shape.
    void ApplyBodyType(BodyState& body);
    /// The component's kinematic flag changed: the body changes type at once, at rest.
    void SwitchBodyType(BodyState& body);
    /// Drag, motion locks, detection mode, material and gravity from the component.
    void ApplyMotionSettings(BodyState& body);
    void ApplyGravity(BodyState& body);
    /// Makes the joint's constraint once both its bodies are in the world.
    void BuildJoint(JointState& joint);

    // [SECTION] Transforms (physics_sync.cpp)
    /// Teleports bodies and colliders whose transforms game code wrote.
    void SyncFromTransforms();
    /// Writes moved bodies' poses to their transforms after a step.
    void WriteBack();
    void PlaceTriggers(BodyState& body);
    void ProjectJoints();
    /// The world pose of the body object (no scale).
    static Pose ObjectPose(const Transform& transform);
    /// Where the collider's shape is in the world.
    Pose ShapePose(const ColliderState& collider) const;
    void EnsureGeometry(ColliderState& collider);

    // [SECTION] Queries (physics.cpp)
    /// Flushes and refreshes the broadphase so that a query sees the present.
    void PrepareQuery();

    // [SECTION] Look-up
    /// The collider behind a Bullet object (for a compound body: its child).
    ColliderState* ColliderOf(const btCollisionObject& object, int childIndex) const;
};

/// Puts a body at a pose without motion: a kinematic body gets no velocity from it.
inline void Teleport(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
}

/// "Root/Child/Object", for messages.
std::string ObjectPath(const GameObject& object);
/// Number of ancestors: parents are written back before their children.
int TransformDepth(const Transform& transform);

/// The components' private parts, for the module.
struct Access {
    static ColliderState* State(const Collider& collider);
    static ColliderGeometry BuildGeometry(const Collider& collider, const Vector3& scale);
    static BodyState& State(const Rigidbody& rigidbody);
    static BodyState* StateIfAny(const Rigidbody& rigidbody);
};

}  // namespace engine::physics_detail

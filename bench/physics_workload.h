#pragma once
// Workloads of the physics benchmarks: rock-like convex hulls scattered over
// a ground box, built twice from the same numbers: as engine objects
// (MeshCollider + Rigidbody) and as a plain Bullet world set up as the
// engine sets up its own (same broadphase, solver, shapes, mass, friction,
// damping and sleeping), so that the two step the same simulation.

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/convex_hull.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace physicsbench {

using namespace engine;

constexpr float kGravity = -25.0f;

/// A rock: 16 points on a lumpy ellipsoid about 1 m across.
inline MeshPtr RockMesh(std::mt19937& random) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> radius(0.35f, 0.6f);
    const Vector3 radii(radius(random), radius(random), radius(random));
    std::vector<Vertex> vertices;
    while (vertices.size() < 16) {
        const Vector3 d(unit(random), unit(random), unit(random));
        if (glm::dot(d, d) < 0.05f) continue;
        vertices.push_back({glm::normalize(d) * radii, Vec3::zero, Vector2(0.0f)});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

/// Where the rocks are and what they are made of.
struct Layout {
    std::vector<MeshPtr> meshes;     // a few shapes, shared
    std::vector<Vector3> positions;
    std::vector<int> shape;          // index into meshes, per rock
};

/// `count` rocks in layers 2 m apart above a ground of 200 × 200 m.
inline Layout PileLayout(int count) {
    std::mt19937 random(7);
    Layout layout;
    for (int i = 0; i < 8; ++i) layout.meshes.push_back(RockMesh(random));
    const int side = 18;
    std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
    for (int i = 0; i < count; ++i) {
        const int layer = i / (side * side);
        const int row = (i / side) % side;
        const int column = i % side;
        layout.positions.emplace_back(float(column - side / 2) * 1.6f + jitter(random), 1.0f + 2.0f * float(layer),
                                      float(row - side / 2) * 1.6f + jitter(random));
        layout.shape.push_back(i % int(layout.meshes.size()));
    }
    return layout;
}

/// `count` rocks at rest, uniformly inside a ball of `radius` about the origin (no ground).
inline Layout BallLayout(int count, float radius) {
    std::mt19937 random(11);
    Layout layout;
    for (int i = 0; i < 8; ++i) layout.meshes.push_back(RockMesh(random));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    while (int(layout.positions.size()) < count) {
        const Vector3 p(unit(random), unit(random), unit(random));
        if (glm::dot(p, p) > 1.0f) continue;
        layout.positions.push_back(p * radius);
        layout.shape.push_back(int(layout.positions.size()) % int(layout.meshes.size()));
    }
    return layout;
}

/// The rocks as engine objects in the engine's scene.
inline void BuildInEngine(Engine& engine, const Layout& layout, bool ground) {
    Physics::SetGravity(Vector3(0.0f, kGravity, 0.0f));
    Scene& scene = engine.ActiveScene();
    if (ground) {
        GameObject& floor = scene.CreateObject("Ground");
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
    }
    for (size_t i = 0; i < layout.positions.size(); ++i) {
        GameObject& rock = scene.CreateObject("Rock");
        rock.transform().SetPosition(layout.positions[i]);
        rock.AddComponent<MeshCollider>()->SetSharedMesh(layout.meshes[size_t(layout.shape[i])]);
        rock.AddComponent<Rigidbody>();
    }
    Physics::SyncTransforms();  // builds every body before timing starts
}

/// The same rocks in a Bullet world of their own.
class RawWorld {
public:
    explicit RawWorld(const Layout& layout, bool ground)
        : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0.0f, kGravity, 0.0f));
        _world.setForceUpdateAllAabbs(false);
        const float friction = std::sqrt(0.6f);
        if (ground) {
            _shapes.push_back(std::make_unique<btBoxShape>(btVector3(100.0f, 0.5f, 100.0f)));
            auto floor = std::make_unique<btCollisionObject>();
            floor->setCollisionShape(_shapes.back().get());
            floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
            floor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            floor->setFriction(friction);
            _world.addCollisionObject(floor.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            _statics.push_back(std::move(floor));  // awake for the first step, as the engine has it
        }
        // One hull shape per rock, shrunk by its margin as the engine makes them.
        std::vector<physics_detail::ConvexHull> hulls;
        for (const MeshPtr& mesh : layout.meshes) {
            std::vector<Vector3> points;
            for (const Vertex& v : mesh->Vertices()) points.push_back(v.position);
            hulls.push_back(*physics_detail::ConvexHull::Build(points));
        }
        // Angular drag 0.05 per second, as a Rigidbody has by default, in Bullet's terms.
        const float angularDamping = 1.0f - std::pow(1.0f - 0.05f * 0.02f, 1.0f / 0.02f);
        for (size_t i = 0; i < layout.positions.size(); ++i) {
            const physics_detail::ConvexHull& hull = hulls[size_t(layout.shape[i])];
            std::vector<Vector3> shrunk;
            const float margin = hull.Shrunk(0.04f, shrunk);
            auto shape = std::make_unique<btConvexHullShape>(&shrunk[0].x, int(shrunk.size()), int(sizeof(Vector3)));
            shape->setMargin(std::max(margin, 1e-3f));
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            const Vector3 center = layout.positions[i] + hull.Centroid();
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(center.x, center.y, center.z));
            info.m_friction = friction;
            info.m_angularDamping = angularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            _world.addRigidBody(body.get());
            _shapes.push_back(std::move(shape));
            _bodies.push_back(std::move(body));
        }
    }
    ~RawWorld() {
        for (auto& body : _bodies) _world.removeRigidBody(body.get());
        for (auto& object : _statics) _world.removeCollisionObject(object.get());
    }

    /// One step of 0.02 s; static objects sleep after the first, as the engine's do.
    void Step() {
        _world.stepSimulation(0.02f, 0);
        for (auto& object : _statics) object->forceActivationState(ISLAND_SLEEPING);
    }

    btDiscreteDynamicsWorld& World() { return _world; }
    btBroadphaseInterface& Broadphase() { return _broadphase; }

private:
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<std::unique_ptr<btCollisionObject>> _statics;
};

}  // namespace physicsbench

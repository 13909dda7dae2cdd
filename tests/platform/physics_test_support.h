#pragma once
// Helpers of the physics tests: a headless engine with world gravity off by
// default, quick builders of bodies and colliders, and a component that
// records the physics events it receives.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/engine_test.h"

namespace physicstest {

using namespace engine;

/// Counts the physics events of its object; optional hooks run inside the callbacks.
class ContactRecorder : public Component {
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    std::vector<const Collider*> entered;
    std::vector<Collision> collisions;  // copies, pointers valid only during the test step
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;

    void OnTriggerEnter(Collider& other) override {
        ++enters;
        entered.push_back(&other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        if (onExit) onExit(other);
    }
    void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    PhysicsTest() { Physics::SetGravity(Vec3::zero); }

    PhysicsWorld& World() { return Engine().Physics(); }

    GameObject& Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject& object = Scene().CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    BoxCollider& AddBox(GameObject& object, const Vector3& size, const Vector3& center = Vec3::zero) {
        auto* box = object.AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetCenter(center);
        return *box;
    }
    SphereCollider& AddSphere(GameObject& object, float radius) {
        auto* sphere = object.AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return *sphere;
    }
    /// A dynamic ball of radius 0.5 and mass 1.
    Rigidbody& Ball(const std::string& name, const Vector3& position) {
        GameObject& object = Object(name, position);
        AddSphere(object, 0.5f);
        return *object.AddComponent<Rigidbody>();
    }
    /// A static box whose top face is at y = 0.
    BoxCollider& Ground(float width = 40.0f) {
        GameObject& ground = Object("Ground", Vector3(0.0f, -0.5f, 0.0f));
        return AddBox(ground, Vector3(width, 1.0f, width));
    }
    /// Physics steps of 0.02 s straight on the world (no frame around them).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) World().Step(Time::kFixedDeltaTime);
    }
};

}  // namespace physicstest

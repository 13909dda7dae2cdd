#pragma once
// What OnCollisionEnter receives. Valid during the call only: do not store it
// or the pointers in it (keep a Ref<> of what you need).

#include <vector>

#include "platform/math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};   // world space, midway between the two surfaces
    Vector3 normal{0.0f};  // unit, from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
    float impulse = 0.0f;     // along the normal during the step, N·s
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null when it is static
    GameObject* gameObject = nullptr;  // the other collider's object
    /// Impulse the contact applied to this side during the step, N·s.
    Vector3 impulse{0.0f};
    /// Velocity of the other side relative to this one when the step began.
    Vector3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[size_t(index)]; }
    /// The other body's transform, or the other collider's when it is static.
    Transform& transform() const;
};

}  // namespace engine

#pragma once
// Aiming directions of the enemies' guns and rockets.

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics/rigidbody.h"

/// The unit vector along `vector`, or zero when it is shorter than 0.00001
/// (two points that close give no direction).
inline engine::Vector3 DirectionOrZero(const engine::Vector3& vector) {
    const float length = glm::length(vector);
    return length < 0.00001f ? engine::Vector3(0.0f) : vector / length;
}

/// Where the enemies' fire aims at a target: the middle of its body (its
/// world centre of mass) when it has one, else its position. The truck's
/// position is at its wheels: fire aimed there skims the ground and meets
/// the first bump in front of the truck instead.
inline engine::Vector3 AimPointOf(const engine::GameObject& target) {
    const auto* body = target.GetComponent<engine::Rigidbody>();
    return body ? body->WorldCenterOfMass() : target.transform().Position();
}

#pragma once
// Aiming directions of the enemies' guns and rockets.

#include "platform/math.h"

/// The unit vector along `vector`, or zero when it is shorter than 0.00001
/// (two points that close give no direction).
inline engine::Vector3 DirectionOrZero(const engine::Vector3& vector) {
    const float length = glm::length(vector);
    return length < 0.00001f ? engine::Vector3(0.0f) : vector / length;
}

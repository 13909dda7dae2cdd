#pragma once
// Angles as the autoplay compares them: the engine reads Euler angles back in
// [0, 360); aiming wants them signed, and headings seen from above.

#include <cmath>

#include "platform/math.h"

namespace autoplay {

/// Degrees in (−180, 180].
inline float SignedDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

/// The heading of a direction seen from above, degrees clockwise from +z.
inline float HeadingDegrees(const engine::Vector3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace autoplay

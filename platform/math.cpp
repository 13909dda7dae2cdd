/*
 * Implements the rotation, scalar and vector helpers on top of glm. Angles are degrees at the
 * interface and are converted to radians only around the trigonometric calls. Nothing is stored
 * between calls: the SmoothDamp functions keep their velocity in a variable that the caller owns
 * and passes back on the next step. Several helpers answer degenerate input, such as a zero axis,
 * with the identity, a zero or the unchanged input, and the quaternion ones detect it through the
 * exact zero that Vec3::Normalize returns.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

float NormaliseDegrees(float degrees) {
    float value = std::fmod(degrees, 360.0f);
    if (value < 0.0f) value += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to read as 0.
    if (value >= 360.0f) value -= 360.0f;
    return value;
}

}  // namespace

// [SECTION] Rotations

Quaternion Quat::Euler(const Vector3& degrees) {
    const Vector3 r = degrees * Mathf::Deg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, Vec3::right);
    const Quaternion qy = glm::angleAxis(r.y, Vec3::up);
    const Quaternion qz = glm::angleAxis(r.z, Vec3::forward);
    return qy * qx * qz;
}

Vector3 Quat::ToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so R(row, col) = m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin(x). Rounding can push it just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Away from the poles cos(x) is positive and scales both arguments of each atan2 alike, so it
    // cancels out. Near them both arguments approach zero and the angles would be noise. There,
    // Euler(90, 30, 10) reads back as about (90, 20, 0), the same rotation.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep roll at 0.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {NormaliseDegrees(x * Mathf::Rad2Deg), NormaliseDegrees(y * Mathf::Rad2Deg),
            NormaliseDegrees(z * Mathf::Rad2Deg)};
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vec3::Normalize(axis);
    if (unit == Vec3::zero) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, unit);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Vec3::Normalize(forward);
    if (f == Vec3::zero) return identity;
    Vector3 r = glm::cross(up, f);
    // A zero `up` also ends here, as its cross product is zero.
    if (Vec3::SqrMagnitude(r) < 1e-12f) {
        // Up is parallel to forward: turn the forward axis onto f the shortest way.
        return FromToRotation(Vec3::forward, f);
    }
    r = glm::normalize(r);
    // Recomputed from two perpendicular unit vectors, so the three axes are orthonormal even when
    // `up` was tilted toward forward.
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // Differences below about 0.16 degrees count as zero, because acos is imprecise near 1.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Avoids dividing by zero below. Otherwise the limit becomes a fraction: 30 of 90 degrees
    // gives t = 1/3, and a negative limit is clamped to no turn by Slerp.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vec3::Normalize(from);
    const Vector3 b = Vec3::Normalize(to);
    if (a == Vec3::zero || b == Vec3::zero) return identity;
    return glm::normalize(glm::rotation(a, b));
}

// [SECTION] Scalars

float Mathf::Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Mathf::Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float Mathf::InverseLerp(float a, float b, float value) {
    // Also works for a falling range: a = 10, b = 0, value = 3 gives -7 / -10 = 0.7.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Mathf::Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upward: -30 with length 360 gives -30 + 360 =
    // 330. The clamp absorbs rounding errors at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float Mathf::DeltaAngle(float current, float target) {
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. An exact half turn stays
    // +180.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000. The small floor keeps it
    // above zero, so that 0 equals 0 under the strict comparison.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
float Mathf::Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    // Critically damped spring (Game Programming Gems 4, ch. 1.10).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed; the target is then moved to match
    // the shortened distance.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float goal = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the goal from either side. The result then stops on the
    // goal with zero velocity instead of swinging back.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = deltaTime > 0.0f ? (output - goal) / deltaTime : 0.0f;
    }
    return output;
}

// [SECTION] Vectors

float Vec3::Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Vec3::Magnitude(const Vector3& v) { return glm::length(v); }
float Vec3::SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
Vector3 Vec3::Normalize(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : zero;
}
Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters when maxDistance is negative, where the division would otherwise be 0
    // / 0.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}
float Vec3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can take the cosine of parallel vectors past 1, which acos turns into NaN.
    return std::acos(Mathf::Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) *
           Mathf::Rad2Deg;
}
Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = SqrMagnitude(planeNormal);
    if (sqr < Mathf::Epsilon) return v;
    // Dividing by the squared length lets the normal have any length: (1, 2, 3) with normal (0, 2,
    // 0) gives (1, 0, 3).
    return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}
Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                         float smoothTime, float deltaTime, float maxSpeed) {
    Vector3 out;
    for (int i = 0; i < 3; ++i) {
        // Each axis is damped alone, so maxSpeed limits each component, not the length of the
        // velocity.
        out[i] = Mathf::SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime,
                                   maxSpeed);
    }
    return out;
}

}  // namespace engine

#include "platform/tween/rotation_tween.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine {

// [SECTION] Fast: the shortest way

QuaternionTween::QuaternionTween(std::function<Quaternion()> getter,
                                 std::function<void(Quaternion)> setter, const Vector3& endEuler)
    : _getter(std::move(getter)), _setter(std::move(setter)), _endEuler(endEuler) {}

void QuaternionTween::Startup() {
    _from = glm::normalize(_getter());
    _to = relative ? Quat::Euler(Quat::ToEuler(_from) + _endEuler) : Quat::Euler(_endEuler);
    // One loop's turn as an angle about an axis, so loop k can add k turns.
    Quaternion turn = _to * glm::inverse(_from);
    if (turn.w < 0.0f) turn = -turn;  // the short way, as the slerp takes it
    _turnDegrees = glm::degrees(glm::angle(turn));
    _turnAxis = _turnDegrees > 1e-4f ? glm::axis(turn) : Vec3::up;
}

void QuaternionTween::ApplyAt(int loop, double fraction) {
    // glm::slerp takes the short way and extrapolates for overshooting eases.
    Quaternion value = glm::slerp(_from, _to, EasedAt(loop, fraction));
    if (loopType == LoopType::Incremental && loop > 0) {
        const float degrees = std::fmod(_turnDegrees * float(loop), 360.0f);
        value = Quat::AngleAxis(degrees, _turnAxis) * value;
    }
    _setter(glm::normalize(value));
}

// [SECTION] FastBeyond360: Euler angles as given

EulerTween::EulerTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& endEuler)
    : _getter(std::move(getter)), _setter(std::move(setter)), _endEuler(endEuler) {}

void EulerTween::Startup() {
    _from = _getter();
    _change = relative ? _endEuler : _endEuler - _from;
}

void EulerTween::ApplyAt(int loop, double fraction) {
    Vector3 value = _from + _change * EasedAt(loop, fraction);
    if (loopType == LoopType::Incremental && loop > 0) {
        // Whole turns change nothing, so the angle stays small on endless spins.
        for (int axis = 0; axis < 3; ++axis) {
            value[axis] += float(std::fmod(double(_change[axis]) * loop, 360.0));
        }
    }
    _setter(value);
}

}  // namespace engine

#pragma once
// Internal to platform/tween: rotation tweens of a transform, world or local.
//   Fast           spherical interpolation the shortest way to the end rotation
//   FastBeyond360  the Euler angles interpolated as given (0 → 360 is a full turn)
// Relative end values are added to the start's Euler angles. Incremental loops
// keep turning by the same amount each loop.

#include <functional>

#include "platform/math.h"
#include "platform/tween/tween_core.h"

namespace engine {

class QuaternionTween final : public TweenCore {
public:
    QuaternionTween(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    const Vector3& endEuler);

    void Startup() override;

private:
    void ApplyAt(int loop, double fraction) override;

    std::function<Quaternion()> _getter;
    std::function<void(Quaternion)> _setter;
    Vector3 _endEuler;
    Quaternion _from{1, 0, 0, 0};
    Quaternion _to{1, 0, 0, 0};
    float _turnDegrees = 0.0f;  // one loop's turn, for Incremental
    Vector3 _turnAxis{0, 1, 0};
};

class EulerTween final : public TweenCore {
public:
    EulerTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               const Vector3& endEuler);

    void Startup() override;

private:
    void ApplyAt(int loop, double fraction) override;

    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _endEuler;
    Vector3 _from{0.0f};
    Vector3 _change{0.0f};
};

}  // namespace engine

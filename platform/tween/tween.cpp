/*
 * Creates tween records and forwards handle calls to the engine's manager. A factory wraps a
 * getter and a setter in a record, Make sets the target and duration on it, and Add hands it over
 * and returns a handle that holds just a slot and a serial. Option calls look the record up again
 * through Core(), so on an ended tween they fall through and still return the handle for chaining.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"
#include "platform/tween/rotation_tween.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_manager.h"

namespace engine {
namespace {

/// Options that move items on a sequence's timeline are fixed once the tween is placed.
bool CanRetime(const TweenCore& core) {
    // An item's start on the timeline is computed on demand as its position plus this delay, so a
    // later change would shift an item that is already placed.
    if (core.nested) {
        Log::Warning("tween: delay and loops cannot change once the tween is in a sequence");
        return false;
    }
    // Once started, the delay is spent and `elapsed` is being split by the loop settings, so a
    // change is ignored, here without a warning.
    return !core.started;
}

// Tweens a single component. The setter reads the whole position again at each write and replaces
// one axis, so the other two keep what other code gave them, and an X and a Y tween can run on one
// transform together.
Tween AxisMove(Transform& transform, int axis, bool local, float endValue, float duration) {
    Transform* moved = &transform;
    // Naming the std::function types selects the float overload of To without relying on
    // conversions from a lambda.
    return Tween::To(
        transform,
        std::function<float()>([moved, axis, local] {
            return (local ? moved->LocalPosition() : moved->Position())[axis];
        }),
        std::function<void(float)>([moved, axis, local](float value) {
            Vector3 position = local ? moved->LocalPosition() : moved->Position();
            position[axis] = value;
            if (local) {
                moved->SetLocalPosition(position);
            } else {
                moved->SetPosition(position);
            }
        }),
        endValue, duration);
}

// Builds the record without target or duration; the callers pass it to Make for those. As a
// rotation, 360 degrees about an axis equals 0, so a full turn needs the Euler record.
std::unique_ptr<TweenCore> RotationCore(Transform& transform, const Vector3& endEuler,
                                        RotateMode mode, bool local) {
    // The closures outlive this call, so they copy a pointer instead of capturing the reference
    // parameter.
    Transform* turned = &transform;
    if (mode == RotateMode::FastBeyond360) {
        return std::make_unique<EulerTween>(
            [turned, local] { return local ? turned->LocalEulerAngles() : turned->EulerAngles(); },
            [turned, local](Vector3 euler) {
                if (local) {
                    turned->SetLocalEulerAngles(euler);
                } else {
                    turned->SetEulerAngles(euler);
                }
            },
            endEuler);
    }
    return std::make_unique<QuaternionTween>(
        [turned, local] { return local ? turned->LocalRotation() : turned->Rotation(); },
        [turned, local](Quaternion rotation) {
            if (local) {
                turned->SetLocalRotation(rotation);
            } else {
                turned->SetRotation(rotation);
            }
        },
        endEuler);
}

}  // namespace

// Takes the GameObject's handle, so Kill on a transform finds the tweens made on its GameObject.
// Defined here because the header just forward-declares Transform. Null gives the empty handle.
TweenTarget::TweenTarget(const Transform* transform)
    : _handle(transform ? transform->gameObject().Handle() : ObjectHandle{}) {}

// [SECTION] Handle

TweenCore* Tween::Core() const {
    // Serial 0 is the empty handle and ends the lookup before the engine is asked for. Use the
    // returned pointer within the call and do not store it: a later clean-up can free the record.
    if (_id.serial == 0) return nullptr;
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Tweens().Find(_id) : nullptr;
}

// Without an engine the record is destroyed with the parameter, and the empty handle returned
// makes chained options do nothing.
Tween Tween::Add(std::unique_ptr<TweenCore> created) {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return Tween();
    return Tween(engine->Tweens().Add(std::move(created)));
}

// A negative duration becomes 0. Such a tween counts as one loop of length 0, so its first step
// past the delay already lands on loop 0, fraction 1 and finishes.
Tween Tween::Make(std::unique_ptr<TweenCore> created, TweenTarget target, float duration) {
    created->target = target.Handle();
    created->duration = std::max(duration, 0.0f);
    return Add(std::move(created));
}

// Allowed while the tween runs: the next step uses the new curve at the same elapsed time, so a
// value can jump.
Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Core()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenCore* core = Core();
    if (core && CanRetime(*core)) core->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenCore* core = Core();
    if (core && CanRetime(*core)) {
        // Any negative count is stored as -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        core->loops = loops < 0 ? -1 : std::max(loops, 1);
        core->loopType = type;
    }
    return *this;
}

// Startup turns this flag into the change to apply, so it is fixed from then on. From 2 with end
// value 5, a relative tween ends at 7, an absolute one at 5.
Tween& Tween::SetRelative(bool relative) {
    TweenCore* core = Core();
    if (core && !core->started) core->relative = relative;
    return *this;
}

// There is one link per tween: a second call replaces the first, and an empty owner removes it.
Tween& Tween::SetLink(TweenTarget owner) {
    if (TweenCore* core = Core()) core->link = owner.Handle();
    return *this;
}

// Holds a single action, so a second call replaces the first instead of adding to it.
Tween& Tween::OnComplete(std::function<void()> action) {
    if (TweenCore* core = Core()) core->onComplete = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) {
    if (Engine* engine = Engine::TryCurrent()) engine->Tweens().Kill(_id, complete);
}

bool Tween::IsActive() const { return Core() != nullptr; }

float Tween::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) return 0.0f;
    // With 0.5 seconds and 3 loops this gives 1.5, or 0.5 without loops. An endless tween inside a
    // sequence counts as one loop.
    return includeLoops ? float(core->LoopsDuration()) : core->duration;
}

// [SECTION] Values

Tween Tween::To(TweenTarget target, std::function<float()> getter,
                std::function<void(float)> setter, float endValue, float duration) {
    return Make(std::make_unique<ValueTween<float>>(std::move(getter), std::move(setter), endValue),
                target, duration);
}

Tween Tween::To(TweenTarget target, std::function<Vector2()> getter,
                std::function<void(Vector2)> setter, Vector2 endValue, float duration) {
    return Make(std::make_unique<ValueTween<Vector2>>(std::move(getter), std::move(setter), endValue),
                target, duration);
}

Tween Tween::To(TweenTarget target, std::function<Vector3()> getter,
                std::function<void(Vector3)> setter, Vector3 endValue, float duration) {
    return Make(std::make_unique<ValueTween<Vector3>>(std::move(getter), std::move(setter), endValue),
                target, duration);
}

Tween Tween::To(TweenTarget target, std::function<Vector4()> getter,
                std::function<void(Vector4)> setter, Vector4 endValue, float duration) {
    return Make(std::make_unique<ValueTween<Vector4>>(std::move(getter), std::move(setter), endValue),
                target, duration);
}

// [SECTION] Transforms

Tween Tween::Move(Transform& transform, const Vector3& endValue, float duration) {
    // Unlike AxisMove, the setter writes all three components from the tween's own values, so a
    // position set by other code between steps is overwritten.
    Transform* moved = &transform;
    return To(transform, std::function<Vector3()>([moved] { return moved->Position(); }),
              std::function<void(Vector3)>([moved](Vector3 value) { moved->SetPosition(value); }),
              endValue, duration);
}

Tween Tween::LocalMove(Transform& transform, const Vector3& endValue, float duration) {
    Transform* moved = &transform;
    return To(transform, std::function<Vector3()>([moved] { return moved->LocalPosition(); }),
              std::function<void(Vector3)>([moved](Vector3 value) { moved->SetLocalPosition(value); }),
              endValue, duration);
}

// The index picks the component (0 is x, 1 is y, 2 is z) and the flag chooses local or world
// position.
Tween Tween::MoveX(Transform& t, float endValue, float duration) { return AxisMove(t, 0, false, endValue, duration); }
Tween Tween::MoveY(Transform& t, float endValue, float duration) { return AxisMove(t, 1, false, endValue, duration); }
Tween Tween::MoveZ(Transform& t, float endValue, float duration) { return AxisMove(t, 2, false, endValue, duration); }
Tween Tween::LocalMoveX(Transform& t, float endValue, float duration) { return AxisMove(t, 0, true, endValue, duration); }
Tween Tween::LocalMoveY(Transform& t, float endValue, float duration) { return AxisMove(t, 1, true, endValue, duration); }
Tween Tween::LocalMoveZ(Transform& t, float endValue, float duration) { return AxisMove(t, 2, true, endValue, duration); }

Tween Tween::Rotate(Transform& transform, const Vector3& endEuler, float duration, RotateMode mode) {
    // The transform is passed twice: the closures write to it, and as a TweenTarget its GameObject
    // decides how long the tween may live.
    return Make(RotationCore(transform, endEuler, mode, false), transform, duration);
}

Tween Tween::LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                         RotateMode mode) {
    return Make(RotationCore(transform, endEuler, mode, true), transform, duration);
}

Tween Tween::Scale(Transform& transform, const Vector3& endValue, float duration) {
    Transform* scaled = &transform;
    return To(transform, std::function<Vector3()>([scaled] { return scaled->LocalScale(); }),
              std::function<void(Vector3)>([scaled](Vector3 value) { scaled->SetLocalScale(value); }),
              endValue, duration);
}

Tween Tween::Scale(Transform& transform, float uniformEndValue, float duration) {
    return Scale(transform, Vector3(uniformEndValue), duration);
}

// [SECTION] Timers and global control

Tween Tween::DelayedCall(float delay, std::function<void()> action, TweenTarget owner) {
    // The duration stays 0, so the record finishes on the step that ends its delay, and the action
    // runs as its completion. Kill(true) therefore runs it early and a plain Kill drops it. The
    // owner is a link, not a target, because nothing is animated.
    auto core = std::make_unique<CallbackTween>();
    core->delay = std::max(delay, 0.0f);
    core->onComplete = std::move(action);
    core->link = owner.Handle();
    return Add(std::move(core));
}

// An empty target matches nothing and returns 0; it does not select the tweens that have no
// target.
int Tween::Kill(TweenTarget target, bool complete) {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->Tweens().KillTarget(target.Handle(), complete) : 0;
}

void Tween::KillAll(bool complete) {
    if (Engine* engine = Engine::TryCurrent()) engine->Tweens().KillAll(complete);
}

}  // namespace engine

#pragma once
// Tweens: animate a value toward an end value over a duration, in game time.
//
//   Tween::LocalRotate(yawPivot, {0, 90, 0}, 0.4f).OnComplete(onEnd);
//   Tween::Scale(circle, 1.3f, 0.45f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   Tween::To(*this, &Truck::speed, 0.0f, 1.0f);                // a float field
//   Tween::To(image, [image] { return image->Alpha(); },             // any getter/setter
//             [image](float a) { image->SetAlpha(a); }, 0.2f, 1.0f);
//
// Tweens move in the tween phase of each frame, after the routines, in game
// time counted from the frame they were made in (see TweenManager). A tween
// reads its start value when its delay is over, not when it is made. It animates
// one target object: once that object is destroyed the tween ends silently —
// no more writes and no completion — so getters and setters may keep plain
// pointers to the target. `SetLink` ties a tween to a further object the same
// way (the component whose state a completion touches, for one).
//
// A Tween is a weak handle: copy and keep it; once the tween has ended or was
// killed, every call on the handle does nothing and IsActive() is false.
// Options are meant to be chained on the creating call.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/tween/ease.h"

namespace engine {

class Transform;
class TweenCore;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // back and forth: odd loops play backwards
    Incremental,  // each loop continues from where the last one ended
};

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // Euler angles interpolated as given, so 360 is a full turn (spins)
};

/// The object a tween animates (or is linked to): a component, a GameObject,
/// or a Transform (standing for its GameObject). Empty: not tied to anything.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object) : _handle(object ? object->Handle() : ObjectHandle{}) {}
    TweenTarget(const Object& object) : _handle(object.Handle()) {}
    TweenTarget(const Transform* transform);
    TweenTarget(const Transform& transform) : TweenTarget(&transform) {}

    ObjectHandle Handle() const { return _handle; }

private:
    ObjectHandle _handle;
};

/// Identifies a tween in the TweenManager; serials are never reused.
struct TweenId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0: the empty handle
};

class Tween {
public:
    Tween() = default;

    // [SECTION] Options
    /// Default: OutQuad for tweens, Linear for sequences.
    Tween& SetEase(Ease ease);
    /// Seconds of game time before the tween starts; set it before the first frame.
    Tween& SetDelay(float seconds);
    /// Number of loops, or -1 to loop without end. Inside a sequence an endless
    /// tween plays one loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// Also ends the tween silently once `owner` is destroyed (use it for the
    /// component whose state the completion action touches).
    Tween& SetLink(TweenTarget owner);
    /// Runs once, when the tween (all its loops) finished, or on Kill(true).
    Tween& OnComplete(std::function<void()> action);

    // [SECTION] Control and state
    /// Ends the tween. Without `complete` the value stays where it is and no
    /// completion runs; with it the value jumps to the end (an endless tween:
    /// to the end of its current loop) and the completion runs.
    /// Tweens inside a sequence are controlled through the sequence.
    void Kill(bool complete = false);
    /// True from creation until the tween ended or was killed.
    bool IsActive() const;
    /// Seconds of one loop, or of all loops (infinity for endless tweens); delay excluded.
    float Duration(bool includeLoops = true) const;
    TweenId Id() const { return _id; }

    // [SECTION] Any value through a getter and a setter
    static Tween To(TweenTarget target, std::function<float()> getter,
                    std::function<void(float)> setter, float endValue, float duration);
    static Tween To(TweenTarget target, std::function<Vector2()> getter,
                    std::function<void(Vector2)> setter, Vector2 endValue, float duration);
    static Tween To(TweenTarget target, std::function<Vector3()> getter,
                    std::function<void(Vector3)> setter, Vector3 endValue, float duration);
    /// Vector4 and Color (the same type).
    static Tween To(TweenTarget target, std::function<Vector4()> getter,
                    std::function<void(Vector4)> setter, Vector4 endValue, float duration);
    /// A field of an object: Tween::To(*this, &Truck::speed, 0.0f, 1.0f).
    template <class Owner, class C, class T>
    static Tween To(Owner& owner, T C::*field, std::type_identity_t<T> endValue, float duration);

    // [SECTION] Transforms
    static Tween Move(Transform& transform, const Vector3& endValue, float duration);
    static Tween MoveX(Transform& transform, float endValue, float duration);
    static Tween MoveY(Transform& transform, float endValue, float duration);
    static Tween MoveZ(Transform& transform, float endValue, float duration);
    static Tween LocalMove(Transform& transform, const Vector3& endValue, float duration);
    static Tween LocalMoveX(Transform& transform, float endValue, float duration);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration);
    /// To Euler angles in degrees (world rotation).
    static Tween Rotate(Transform& transform, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    /// Local scale.
    static Tween Scale(Transform& transform, const Vector3& endValue, float duration);
    static Tween Scale(Transform& transform, float uniformEndValue, float duration);

    // [SECTION] Timers and global control
    /// Runs `action` after `delay` seconds of game time, unless `owner` is gone by then.
    static Tween DelayedCall(float delay, std::function<void()> action, TweenTarget owner = {});
    /// Kills the running tweens and sequences that animate or are linked to `target`;
    /// returns how many.
    static int Kill(TweenTarget target, bool complete = false);
    static void KillAll(bool complete = false);

protected:
    explicit Tween(TweenId id) : _id(id) {}
    /// The live record, or null once the tween is gone (or there is no engine).
    TweenCore* Core() const;
    /// Hands a new record to the engine's manager (empty handle when there is no engine).
    static Tween Add(std::unique_ptr<TweenCore> created);
    /// Add, with the animated object and the duration set.
    static Tween Make(std::unique_ptr<TweenCore> created, TweenTarget target, float duration);

    TweenId _id;
};

template <class Owner, class C, class T>
Tween Tween::To(Owner& owner, T C::*field, std::type_identity_t<T> endValue, float duration) {
    static_assert(std::is_base_of_v<Object, Owner>, "the owner of a tweened field must be a component or object");
    static_assert(std::is_base_of_v<C, Owner>, "the field must belong to the owner");
    // The manager calls these only while `owner` is alive.
    Owner* object = &owner;
    return To(
        TweenTarget(object), std::function<T()>([object, field] { return object->*field; }),
        std::function<void(T)>([object, field](T value) { object->*field = value; }), endValue,
        duration);
}

}  // namespace engine

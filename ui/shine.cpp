#include "ui/shine.h"

#include "platform/content/resources.h"
#include "platform/reflection.h"
#include "platform/transform.h"
#include "platform/tween/sequence.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_tween.h"

using namespace engine;

namespace Assets::Scripts::Utils {

RIDGEFIRE_COMPONENT(Shine);

namespace {
constexpr float kPauseSeconds = 1.5f;
constexpr float kSweepSeconds = 0.65f;
}  // namespace

void Shine::Awake() {
    _shinePrefab = Resources::Load<Prefab>("Prefabs/UI/Shine");
    _canvas = GetComponentInParent<Canvas>(true);
}

void Shine::Start() {
    const Canvas* canvas = _canvas.Get();
    const RectTransform* element = GetComponent<RectTransform>();
    if (!_shinePrefab || !canvas || !element) return;
    const GameObject& sweepTemplate = _shinePrefab->Root();
    const RectTransform* sweepRect = sweepTemplate.GetComponent<RectTransform>();
    const float k = canvas->transform().LocalScale().x;
    const float width = UiTween::CurrentSize(*element).x * k;
    const float sweepWidth = (sweepRect ? UiTween::CurrentSize(*sweepRect).x : 0.0f) * k;
    const Vector3 p = transform().Position();
    // Just left of the element: the sweep's right edge on the element's left edge.
    const Vector3 start{p.x - (width / 2.0f + sweepWidth / 2.0f), p.y, p.z};
    GameObject& sweep = Instantiate(*_shinePrefab, start, Quat::identity, &transform());
    _shine = sweep.GetComponent<Image>();
    // It ends with its centre on the element's right edge. The pass is made in
    // the element's own space, so the sweep stays on an element that slides in.
    const Vector3 end{start.x + width + sweepWidth / 2.0f, p.y, p.z};
    Sequence::Create()
        .AppendInterval(kPauseSeconds)
        .Append(Tween::LocalMoveX(sweep.transform(), transform().InverseTransformPoint(end).x,
                                  kSweepSeconds)
                    .SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Restart);
}

Image* Shine::GetShine() const {
    return _shine.Get();
}

}  // namespace Assets::Scripts::Utils

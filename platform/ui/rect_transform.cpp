/*
 * Computes an element's rectangle from its parent's and keeps it in step with the object's
 * Transform. ApplyLayout must run from parent to child, since it takes the parent's finished
 * rectangle. It remembers the position and reference point it wrote, so the next run can tell an
 * outside move from its own result. The queries work on the rectangle the last layout or resize
 * left.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/transform.h"

namespace engine {

RIDGEFIRE_COMPONENT(RectTransform, RF_FIELD(anchorMin), RF_FIELD(anchorMax), RF_FIELD(pivot),
                    RF_FIELD(anchoredPosition), RF_FIELD(sizeDelta));

void RectTransform::Awake() {
    const Vector3& local = transform().LocalPosition();
    // Read once by the first ApplyLayout, which otherwise would overwrite the position with the
    // authored anchoredPosition.
    _placedBeforeWake = local.x != 0.0f || local.y != 0.0f;
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    // The span the anchors give is the current size less the delta.
    const float span = _rect.size[i] - sizeDelta[i];
    sizeDelta[i] = size - span;
    // Updating the rectangle now keeps size less delta equal to the span, so a second call before
    // the next layout still works.
    _rect.size[i] = size;
    _rect.min[i] = -pivot[i] * size;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Matrix4& toWorld = transform().LocalToWorldMatrix();
    const Vector2 lo = _rect.min;
    const Vector2 hi = _rect.Max();
    auto world = [&](float x, float y) { return Vector3(toWorld * Vector4(x, y, 0.0f, 1.0f)); };
    return {world(lo.x, lo.y), world(lo.x, hi.y), world(hi.x, hi.y), world(hi.x, lo.y)};
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const {
    // Screen canvases live in screen-pixel world space: the pointer is a ray along +z.
    const Matrix4 toLocal = transform().WorldToLocalMatrix();
    const Vector3 origin = Vector3(toLocal * Vector4(screenPoint, 0.0f, 1.0f));
    // The w of 0 keeps translation out of the direction.
    const Vector3 direction = Vector3(toLocal * Vector4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(direction.z) < 1e-6f) return false;
    const float t = -origin.z / direction.z;
    localPoint = Vector2(origin + direction * t);
    // Catches matrices that cannot be inverted, such as those of an element scaled to zero.
    return std::isfinite(localPoint.x) && std::isfinite(localPoint.y);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && _rect.Contains(local);
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
    // For a parent from -200 to 200 and anchors 0.25 and 0.75, the span runs from -100 to 100;
    // sizeDelta 20 makes the size 220, and a centred pivot puts the reference at 0.
    const Vector2 anchorLow = parentRect.min + parentRect.size * anchorMin;
    const Vector2 anchorHigh = parentRect.min + parentRect.size * anchorMax;
    const Vector2 size = glm::max(anchorHigh - anchorLow + sizeDelta, Vector2(0.0f));
    const Vector2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;

    Transform& t = transform();
    const Vector3 local = t.LocalPosition();
    if (_applied) {
        // Moved through the Transform since the last layout: keep the move.
        if (local.x != _appliedLocal.x || local.y != _appliedLocal.y) {
            // The old reference is subtracted because the move was made against the old layout:
            // reference 10 and a move to 50 give 40, which then follows the parent if it has
            // resized.
            anchoredPosition = Vector2(local) - _appliedReference;
        }
    } else if (_placedBeforeWake) {
        anchoredPosition = Vector2(local) - reference;
    }
    const Vector2 position = reference + anchoredPosition;
    if (position.x != local.x || position.y != local.y) {
        t.SetLocalPosition(Vector3(position, local.z));
    }
    // Must equal what was written exactly, as the next layout compares without a tolerance.
    _appliedLocal = position;
    _appliedReference = reference;
    _applied = true;
    _rect.size = size;
    _rect.min = -pivot * size;
}

void RectTransform::ApplyCanvasRoot(const Vector2& screenSize, float scale) {
    anchorMin = anchorMax = pivot = Vector2(0.5f);
    anchoredPosition = Vector2(0.0f);
    // 1920 x 1080 pixels at scale 2 give a canvas of 960 x 540 units, centred at pixel (960, 540).
    sizeDelta = screenSize / scale;
    Transform& t = transform();
    const Vector3 centre(screenSize * 0.5f, 0.0f);
    if (t.LocalPosition() != centre) t.SetLocalPosition(centre);
    if (t.LocalScale() != Vector3(scale)) t.SetLocalScale(Vector3(scale));
    if (t.LocalRotation() != Quat::identity) t.SetLocalRotation(Quat::identity);
    _rect.size = sizeDelta;
    _rect.min = -0.5f * sizeDelta;
    _appliedLocal = Vector2(centre);
    _appliedReference = Vector2(centre);
    _applied = true;
}

}  // namespace engine

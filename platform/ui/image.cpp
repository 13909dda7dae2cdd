/*
 * Turns a sprite or plain colour into UI geometry. PopulateMesh first shrinks the rectangle to the
 * sprite's ratio if asked, then picks one of three paths by the clamped fill amount: nothing, the
 * full shape, or a part of it. Straight fills cut the rectangle along one axis, while radial fills
 * go to AddRadialFill, which builds a fan around the centre. The uncut shape is passed along with
 * each part.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/content/resource_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace engine {

RIDGEFIRE_COMPONENT(Image, RF_FIELD(color), RF_FIELD(raycastTarget), RF_FIELD(sprite),
                    RF_FIELD(fillAmount), RF_FIELD(fillMethod), RF_FIELD(fillOrigin),
                    RF_FIELD(fillClockwise), RF_FIELD(preserveAspect), RF_FIELD(cornerRadius));

namespace {

/// The point of the square [-1, 1]² boundary in the direction of `degrees`.
Vector2 SquareBoundary(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 direction(std::cos(radians), std::sin(radians));
    // Dividing by the larger component pushes the unit vector out to the square: 45 degrees gives
    // (0.707, 0.707) / 0.707 = (1, 1). Sine and cosine are never both zero, so the divisor can't
    // be either.
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !sprite) return;
    // Going through the anchors-aware setter makes this work for stretched elements too, as only
    // sizeDelta absorbs the difference.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite->rect.size.x);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, sprite->rect.size.y);
}

Rect Image::DrawnRect(const Rect& rect) const {
    if (!preserveAspect || !sprite || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return rect;
    const float aspect = sprite->Aspect();
    Rect fitted = rect;
    // A rectangle wider than the sprite keeps its height and loses width: 200 x 100 with aspect 1
    // becomes 100 x 100, centred in the original.
    if (rect.size.x / rect.size.y > aspect) {
        fitted.size.x = rect.size.y * aspect;
    } else {
        fitted.size.y = rect.size.x / aspect;
    }
    fitted.min = rect.Center() - fitted.size * 0.5f;
    return fitted;
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect) {
    const Rect shape = DrawnRect(rect);
    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.0f || shape.size.x <= 0.0f || shape.size.y <= 0.0f) return;
    const TexturePtr& texture = sprite && sprite->texture ? sprite->texture : UiMesh::White();
    const Vector2 uvMin = sprite ? sprite->UvMin() : Vector2(0.0f);
    const Vector2 uvMax = sprite ? sprite->UvMax() : Vector2(1.0f);
    if (amount >= 1.0f) {
        mesh.AddShapedRect(shape, shape, uvMin, uvMax, color, cornerRadius, texture);
        return;
    }
    Rect drawn = shape;
    switch (fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            // At amount 0.25 a 200 wide shape draws 50; origin 1 then moves the low edge to 150
            // from the left, so the part grows from the far side.
            drawn.size[axis] = shape.size[axis] * amount;
            if (fillOrigin == 1) drawn.min[axis] = shape.Max()[axis] - drawn.size[axis];
            mesh.AddShapedRect(drawn, shape, uvMin, uvMax, color, cornerRadius, texture);
            break;
        }
        case FillMethod::Radial360:
            AddRadialFill(mesh, shape, amount);
            break;
    }
}

void Image::AddRadialFill(UiMesh& mesh, const Rect& shape, float amount) const {
    static constexpr float kOriginDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    // The clamp keeps an out-of-range serialized origin inside the table.
    const float start = kOriginDegrees[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;

    // The swept part of the square's boundary: start, the corners passed, end.
    std::vector<float> angles{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start to each corner, measured in the sweep's direction. From the top
        // (90) clockwise, corner 45 lies at 45 and corner 315 at 135, so a half fill keeps those
        // two. Without them the fan's rim would cut straight across the corners.
        const float along = Mathf::Repeat((corner - start) * direction, 360.0f);
        if (along > 0.0f && along < sweep) angles.push_back(along);
    }
    std::sort(angles.begin(), angles.end());
    // Corners at or beyond the sweep were left out, so the end goes last without another sort.
    angles.push_back(sweep);

    const TexturePtr& texture = sprite && sprite->texture ? sprite->texture : UiMesh::White();
    const Vector2 uvMin = sprite ? sprite->UvMin() : Vector2(0.0f);
    const Vector2 uvMax = sprite ? sprite->UvMax() : Vector2(1.0f);
    const Vector2 centre = shape.Center();
    const Vector2 half = shape.size * 0.5f;
    std::vector<UiVertex> ring;
    ring.reserve(angles.size());
    for (float along : angles) {
        // Multiplying by half stretches the square's boundary to the shape's.
        const Vector2 point = centre + SquareBoundary(start + direction * along) * half;
        ring.push_back(UiMesh::ShapeVertex(point, shape, uvMin, uvMax, color, cornerRadius));
    }
    mesh.AddFan(UiMesh::ShapeVertex(centre, shape, uvMin, uvMax, color, cornerRadius), ring, texture);
}

}  // namespace engine

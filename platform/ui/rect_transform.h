#pragma once
// RectTransform: places a UI element inside its parent's rectangle.
//
// anchorMin and anchorMax are fractions of the parent's rectangle ((0, 0) its
// bottom-left corner, (1, 1) its top-right); values outside 0–1 put the
// element outside its parent. The element's size is the anchors' span plus
// sizeDelta; its pivot (fractions of its own rectangle) sits anchoredPosition
// canvas units from the anchors' reference point. The layout pass (run by the
// event system and the UI draw pass) writes the resulting local position into
// the object's Transform, whose rotation and scale then apply as usual.
//
// Moving the element through its Transform (SetPosition) is kept: the next
// layout turns the move into a new anchoredPosition. A non-zero local position
// at wake-up (Instantiate at a position) is kept the same way; authored
// elements leave their Transform position at zero and use anchoredPosition.

#include <array>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

/// An axis-aligned rectangle: the corner with the smallest coordinates and the size.
struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
               point.y <= min.y + size.y;
    }
};

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    void Awake() override;

    // [SECTION] Placement
    /// Both anchors at once (the common "anchor min and max" animation target).
    void SetAnchors(const Vector2& anchor) { anchorMin = anchorMax = anchor; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    /// Sets the width or height of the rectangle, whatever the anchors' span is.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // [SECTION] The computed rectangle (valid after a layout pass)
    /// In the element's own local space: the pivot is at the origin.
    const Rect& rect() const { return _rect; }
    float Width() const { return _rect.size.x; }
    float Height() const { return _rect.size.y; }
    /// Bottom-left, top-left, top-right, bottom-right, in world space (screen
    /// pixels for an element of a screen canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The point of the element's plane under a screen point, in its local space;
    /// false when the plane is seen edge-on.
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // [SECTION] Layout pass
    /// Computes the rectangle inside `parentRect` (in the parent's local space)
    /// and writes the local position.
    void ApplyLayout(const Rect& parentRect);
    /// Places this element as the root of a canvas covering `screenSize` pixels at `scale`.
    void ApplyCanvasRoot(const Vector2& screenSize, float scale);

private:
    Rect _rect;
    Vector2 _appliedLocal{0.0f};      // the local position the last layout wrote
    Vector2 _appliedReference{0.0f};  // the anchors' reference point it used
    bool _applied = false;
    bool _placedBeforeWake = false;
};

}  // namespace engine

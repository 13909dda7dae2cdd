#pragma once
// Image: a sprite (or a plain colour without one) stretched over the element's
// rectangle, tinted by its colour, optionally with rounded corners and
// partly filled.
//
// Fill: fillAmount 0–1 of the rectangle is drawn, growing from fillOrigin:
//   Horizontal  0 left, 1 right
//   Vertical    0 bottom, 1 top
//   Radial360   0 bottom, 1 right, 2 top, 3 left — a sweep around the centre,
//               clockwise unless fillClockwise is off; the angles are those of
//               the rectangle squashed to a square, so 0.25 is one quadrant.

#include "platform/reflection.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumTraits<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> values[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360},
    };
};

class Image : public Graphic {
public:
    SpritePtr sprite;
    /// Kept in 0–1 by SetFillAmount; the drawing clamps it too.
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Fits the sprite inside the rectangle at its own width / height ratio.
    bool preserveAspect = false;
    /// Canvas units; above 0 the image is a rounded rectangle (panels, buttons).
    float cornerRadius = 0.0f;

    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    void SetSprite(SpritePtr newSprite) { sprite = std::move(newSprite); }
    /// Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, const Rect& rect) override;

private:
    Rect DrawnRect(const Rect& rect) const;
    void AddRadialFill(UiMesh& mesh, const Rect& shape, float amount) const;
};

}  // namespace engine

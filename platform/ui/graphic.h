#pragma once
// Graphic: the base of the UI elements that draw (Image, Text). Its colour
// (with alpha) multiplies what it draws; raycastTarget makes it catch the
// pointer (a caught press goes to the nearest Button on it or above it, and
// never passes through to the elements below).

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class UiMesh;

class Graphic : public Component {
public:
    Color color = Colors::white;
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Appends the element's triangles, in its local units, for its rectangle.
    virtual void PopulateMesh(UiMesh& mesh, const Rect& rect) = 0;

    /// The state colour a Button lays over its target graphic (not authored).
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

private:
    Color _tint{1.0f};
};

}  // namespace engine

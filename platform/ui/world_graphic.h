#pragma once
// WorldGraphic: the base of what the UI draw pass draws in the 3D world
// (TextMesh, SpriteRenderer): flat shapes in the object's local x–y plane,
// seen from both sides, depth-tested against the scene but not hiding each
// other. They draw after the 3D pass, in order of sortingOrder and then from
// far to near. Game code turns them toward the camera when it wants to.

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/active_list.h"

namespace engine {

class UiMesh;

class WorldGraphic : public Component {
public:
    Color color = Colors::white;
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    /// Appends the triangles in the object's local units.
    virtual void PopulateMesh(UiMesh& mesh) = 0;

    /// Every enabled world graphic of every live scene (unordered).
    static const std::vector<WorldGraphic*>& Active();

private:
    size_t _activeSlot = ActiveList<WorldGraphic>::kNotListed;
};

}  // namespace engine

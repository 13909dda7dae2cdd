#pragma once
// SpriteRenderer: a sprite (or a plain colour) standing in the 3D world, such
// as the health bars over enemies: size world units in the object's local
// x–y plane around pivot. Setting the width shortens it (a bar that empties
// toward one end moves its local position as it shrinks).

#include "platform/ui/sprite.h"
#include "platform/ui/world_graphic.h"

namespace engine {

class SpriteRenderer : public WorldGraphic {
public:
    SpritePtr sprite;  // null: a plain rectangle of the colour
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    /// World units; above 0 the rectangle has rounded corners.
    float cornerRadius = 0.0f;

    void SetSprite(SpritePtr newSprite) { sprite = std::move(newSprite); }

    void PopulateMesh(UiMesh& mesh) override;
};

}  // namespace engine

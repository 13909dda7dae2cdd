/*
 * Draws one rectangle in the object's local space, textured by the sprite or plain white under the
 * colour.
 */
#include "platform/ui/sprite_renderer.h"

#include "platform/content/resource_field.h"
#include "platform/ui/ui_mesh.h"

namespace engine {

RIDGEFIRE_COMPONENT(SpriteRenderer, RF_FIELD(color), RF_FIELD(sortingOrder), RF_FIELD(sprite),
                    RF_FIELD(size), RF_FIELD(pivot), RF_FIELD(cornerRadius));

void SpriteRenderer::PopulateMesh(UiMesh& mesh) {
    // Puts the pivot at the origin: size (2, 1) with pivot (0, 0.5) starts at (0, -0.5), so
    // changing the width leaves the left edge in place.
    const Rect shape{-pivot * size, size};
    const TexturePtr& texture = sprite && sprite->texture ? sprite->texture : UiMesh::White();
    const Vector2 uvMin = sprite ? sprite->UvMin() : Vector2(0.0f);
    const Vector2 uvMax = sprite ? sprite->UvMax() : Vector2(1.0f);
    mesh.AddShapedRect(shape, shape, uvMin, uvMax, color, cornerRadius, texture);
}

}  // namespace engine

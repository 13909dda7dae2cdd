#pragma once
// Sprite: a rectangle of a texture drawn by UI images and world sprites.
// Loaded from an image file under content/resources ("Images/icon-fire" →
// Images/icon-fire.png); the sprite covers the whole image.

#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Sprite {
public:
    std::string name;
    TexturePtr texture;
    /// The sprite's part of the texture in pixels, from its bottom-left corner.
    Rect rect;
    /// Pixels per world unit, for the native size of world sprites.
    float pixelsPerUnit = 100.0f;

    /// A sprite covering the whole texture.
    static std::shared_ptr<Sprite> FromTexture(TexturePtr texture, std::string name = {});

    /// Texture coordinates of the rectangle's bottom-left and top-right corners.
    Vector2 UvMin() const;
    Vector2 UvMax() const;
    /// Width / height of the rectangle (1 for an empty sprite).
    float Aspect() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine

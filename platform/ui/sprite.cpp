/*
 * Makes sprites that cover a whole texture, decoded from an image file or handed in, and converts
 * their pixel rectangle to texture coordinates.
 */
#include "platform/ui/sprite.h"

#include "platform/content/resources.h"

namespace engine {
namespace {

const bool registered = Resources::RegisterLoader<Sprite>(
    "Sprite", {".png", ".jpg", ".jpeg", ".tga"}, [](const ResourceSource& source) {
        std::string error;
        TexturePtr texture = Texture::Decode(source.ReadBytes(), &error);
        if (!texture) source.Fail(error);
        texture->name = source.Path();
        return Sprite::FromTexture(texture, source.Path());
    });

}  // namespace

std::shared_ptr<Sprite> Sprite::FromTexture(TexturePtr texture, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // The size is read before the move on the next line empties texture.
    if (texture) sprite->rect.size = Vector2(float(texture->Width()), float(texture->Height()));
    sprite->texture = std::move(texture);
    return sprite;
}

Vector2 Sprite::UvMin() const {
    // Avoids dividing by zero; with the matching fallback in UvMax the range becomes (0, 0) to (1,
    // 1).
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return Vector2(0.0f);
    return rect.min / Vector2(float(texture->Width()), float(texture->Height()));
}

Vector2 Sprite::UvMax() const {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return Vector2(1.0f);
    // A right edge at 96 in a texture 128 pixels wide gives 0.75.
    return rect.Max() / Vector2(float(texture->Width()), float(texture->Height()));
}

float Sprite::Aspect() const {
    return rect.size.x > 0.0f && rect.size.y > 0.0f ? rect.size.x / rect.size.y : 1.0f;
}

}  // namespace engine

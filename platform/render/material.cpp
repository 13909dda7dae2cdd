/*
 * Picks a material's draw queue and stores its named vectors in a list searched by exact name.
 */
#include "platform/render/material.h"

namespace engine {

int Material::RenderQueue() const {
    // Queue 0 is a valid choice; every negative value, not just -1, means automatic.
    if (renderQueue >= 0) return renderQueue;
    return IsTransparent() ? kTransparentQueue : kOpaqueQueue;
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    for (auto& [name, stored] : _vectors) {
        if (name == property) {
            stored = value;
            return;
        }
    }
    _vectors.emplace_back(std::string(property), value);
}

Vector4 Material::GetVector(std::string_view property) const {
    for (const auto& [name, stored] : _vectors) {
        if (name == property) return stored;
    }
    // A property stored as zero reads the same; HasProperty tells them apart.
    return Vector4(0.0f);
}

bool Material::HasProperty(std::string_view property) const {
    for (const auto& entry : _vectors) {
        if (entry.first == property) return true;
    }
    return false;
}

}  // namespace engine

/*
 * Keeps one table of layer names for the whole process and translates between names, layer numbers
 * and mask bits.
 */
#include "platform/physics/layers.h"

#include <array>

namespace engine {
namespace {

// Built on first use, so static initialisers elsewhere can call in any order.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> builtIn;
        builtIn[Layers::kDefault] = "Default";
        builtIn[Layers::kTransparentFX] = "TransparentFX";
        builtIn[Layers::kIgnoreRaycast] = "Ignore Raycast";
        builtIn[Layers::kWater] = "Water";
        builtIn[Layers::kUI] = "UI";
        return builtIn;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kCount; ++layer) {
        if (names[size_t(layer)] == name) return layer;
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    // The view points into the table, so renaming this layer invalidates it.
    return Names()[size_t(layer)];
}

bool Layers::SetName(int layer, std::string name) {
    if (layer < kFirstGameLayer || layer >= kCount) return false;
    Names()[size_t(layer)] = std::move(name);
    return true;
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name becomes -1, which MaskOf turns into 0.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine

#pragma once
// Layers: the names of the 32 object layers and layer masks built from them.
// Layers 0–7 are the engine's (named: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"); the game names 8–31 (content's
// project settings).
// A layer mask has bit n set for layer n.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    /// The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; "" for an unnamed layer or one outside 0–31.
    static std::string_view LayerToName(int layer);
    static constexpr int kFirstGameLayer = 8;

    /// Names a game layer (8–31); returns false (and changes nothing) for an
    /// engine layer or one outside 0–31.
    static bool SetName(int layer, std::string name);
    /// The mask of the named layers; names no layer has add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static uint32_t GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    /// The mask of one layer (0 for a layer outside 0–31).
    static constexpr uint32_t MaskOf(int layer) {
        return layer >= 0 && layer < kCount ? 1u << unsigned(layer) : 0u;
    }
};

}  // namespace engine

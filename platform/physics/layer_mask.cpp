/*
 * Reads a layer mask from JSON, taking an integer as the bits themselves and combining a list of
 * names into bits through Layers.
 */
#include "platform/physics/layer_mask.h"

#include "platform/physics/layers.h"

namespace engine {

void FieldCodec<LayerMask>::Read(const Json& value, LayerMask& out, LoadContext& context) {
    if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 0xFFFFFFFFll) {
        out = LayerMask(uint32_t(value.get<int64_t>()));
        return;
    }
    if (!value.is_array()) context.Fail("expected a layer mask (a number or a list of layer names)");
    uint32_t mask = 0;
    for (const Json& name : value) {
        if (!name.is_string()) context.Fail("expected a layer name");
        const int layer = Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) context.Fail("unknown layer \"" + name.get<std::string>() + "\"");
        // Repeated names change nothing and an empty list gives 0. ["Default", "Water"] gives 1 |
        // 16 = 17.
        mask |= Layers::MaskOf(layer);
    }
    out = LayerMask(mask);
}

}  // namespace engine

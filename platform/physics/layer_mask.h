#pragma once
// LayerMask: an authored set of layers. Scene files give it as a number (bit
// n for layer n) or as a list of layer names (["Default", "Ground"]); an
// unknown name is a load error naming the field.

#include <cstdint>

#include "platform/reflection.h"

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t mask) : value(mask) {}
    constexpr operator uint32_t() const { return value; }
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static void Read(const Json& value, LayerMask& out, LoadContext& context);
};

}  // namespace engine

#pragma once
// How the renderer's types are authored in scene and prefab files. Include it
// in the .cpp that registers a component with such a field.
//
//   "materials": ["Materials/Colors/Yellow"]   resource paths (null for none)
//   "blendMode": "Additive"                    Alpha | Additive
//   "startSize": 0.5   or   "startSize": [0.3, 0.8]          MinMaxFloat
//   "startColor": [1, 0.8, 0.2, 1]   or   [[1, 0.8, 0.2, 1], [1, 0.4, 0.1, 1]]
//   "bursts": [{"time": 0, "count": [20, 30], "cycles": 1, "repeatInterval": 0.05}]
//   "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]

#include "platform/content/resource_field.h"
#include "platform/reflection.h"
#include "platform/render/gradient.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

template <>
struct engine::EnumTraits<engine::BlendMode> {
    static constexpr std::pair<const char*, engine::BlendMode> values[] = {
        {"Alpha", engine::BlendMode::Alpha},
        {"Additive", engine::BlendMode::Additive},
    };
};

template <>
struct engine::EnumTraits<engine::RenderMode> {
    static constexpr std::pair<const char*, engine::RenderMode> values[] = {
        {"Opaque", engine::RenderMode::Opaque},
        {"Transparent", engine::RenderMode::Transparent},
    };
};

namespace engine {

template <>
struct FieldCodec<MinMaxFloat> : PlainCopy<MinMaxFloat> {
    static void Read(const Json& value, MinMaxFloat& out, LoadContext& context) {
        if (value.is_number()) {
            out.min = out.max = ReadFloat(value, context, "expected a number or [min, max]");
        } else if (value.is_array() && value.size() == 2 && value[0].is_number() &&
                   value[1].is_number()) {
            out.min = ReadFloat(value[0], context, "expected a number or [min, max]");
            out.max = ReadFloat(value[1], context, "expected a number or [min, max]");
        } else {
            context.Fail("expected a number or [min, max]");
        }
    }
};

template <>
struct FieldCodec<MinMaxColor> : PlainCopy<MinMaxColor> {
    static void Read(const Json& value, MinMaxColor& out, LoadContext& context) {
        if (value.is_array() && value.size() == 2 && value[0].is_array()) {
            FieldCodec<Color>::Read(value[0], out.min, context);
            FieldCodec<Color>::Read(value[1], out.max, context);
        } else {
            FieldCodec<Color>::Read(value, out.min, context);
            out.max = out.min;
        }
    }
};

}  // namespace engine

RIDGEFIRE_STRUCT(engine::ParticleBurst, RF_FIELD(time), RF_FIELD(count), RF_FIELD(cycles),
                 RF_FIELD(repeatInterval));
RIDGEFIRE_STRUCT(engine::GradientKey, RF_FIELD(time), RF_FIELD(color));

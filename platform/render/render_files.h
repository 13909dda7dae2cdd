#pragma once
// The renderer's content files under content/resources:
//
//   <path>.material.json   a Material
//     {"color": "#FFD21F", "texture": "Images/grass", "textureScale": [4, 4],
//      "textureOffset": [0, 0], "emission": [0.2, 0.1, 0, 1], "lit": true,
//      "vertexColor": false, "doubleSided": false, "renderMode": "Opaque",
//      "blendMode": "Alpha", "renderQueue": 2000}
//   <path>.primitive.json  a unit Mesh made in code (see primitive_mesh.h)
//     {"shape": "Sphere", "segments": 8, "subdivisions": 1, "topScale": 1,
//      "jitter": 0, "seed": 1}
//
// Every key is optional but "shape"; unknown keys are errors. Colours are
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] in 0–1. Numbers must fit
// a float; "renderQueue" is -1 (by render mode) or 0 to 5000, "segments" 3 to
// 64, "subdivisions" 0 to 4, "topScale" and "jitter" 0 to 1e6.

#include <functional>
#include <string_view>

#include "platform/reflection.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

/// Reads a colour; false when the value is not one of the forms above.
bool ReadColor(const Json& value, Color& out);

/// Builds a material; `loadTexture` turns a texture path into a texture (null
/// when missing). Throws ContentError with "<key>: problem" on bad values.
Material ParseMaterial(const Json& json,
                       const std::function<TexturePtr(std::string_view)>& loadTexture);
/// Builds a primitive mesh; throws ContentError with "<key>: problem" on bad values.
MeshPtr ParsePrimitive(const Json& json);

}  // namespace engine

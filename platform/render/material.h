#pragma once
// Material: how a surface is shaded. Shared between renderers through
// MaterialPtr; a renderer that needs its own look copies it
// (std::make_shared<Material>(*shared)). Authored as "<path>.material.json"
// under content/resources (see docs/rendering.md for the format).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace engine {

enum class RenderMode { Opaque, Transparent };
/// How transparent surfaces and particles combine with what is behind them.
enum class BlendMode { Alpha, Additive };

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kMaxRenderQueue = 5000;

    std::string name;
    Color color = Colors::white;  // multiplies the texture and vertex colours
    TexturePtr mainTexture;       // null: untextured
    Vector2 textureScale{1.0f};
    Vector2 textureOffset{0.0f};
    Color emission = Colors::black;  // added after lighting (rgb; glowing parts)
    bool lit = true;                 // false: colour as it is, no sun, shadow or ambient
    bool vertexColor = false;        // multiply by the mesh's per-vertex colours
    bool doubleSided = false;        // draw back faces too
    RenderMode renderMode = RenderMode::Opaque;
    BlendMode blendMode = BlendMode::Alpha;  // transparent materials only
    /// Draw order bucket; -1 takes kOpaqueQueue or kTransparentQueue by render mode.
    int renderQueue = -1;

    int RenderQueue() const;
    bool IsTransparent() const { return renderMode == RenderMode::Transparent; }

    // [SECTION] Named properties that game code sets for special shaders
    // ("CutPlaneOrigin"). Unknown names read as zero.
    void SetVector(std::string_view property, const Vector4& value);
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    std::vector<std::pair<std::string, Vector4>> _vectors;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine

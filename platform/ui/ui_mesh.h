#pragma once
// UiMesh: the triangles of one UI draw list (a screen canvas, or the world
// texts and sprites), in batches that share their textures. Elements add
// geometry in their own local units; the mesh moves it to world space with the
// current transform and multiplies in the current colour (group alpha, button
// tint). Every vertex also carries the shape it belongs to, so the fragment
// shader can draw rounded rectangles and distance-field glyphs at any size.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace engine {

/// What the fragment shader draws for a vertex.
enum class UiShade : uint8_t {
    Sprite = 0,         // texture × colour
    Glyph = 1,          // colour with the distance-field glyph's coverage
    RoundedSprite = 2,  // texture × colour inside a rounded rectangle
};

struct UiVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color{1.0f};
    /// Position in the shape's own units, from the shape's centre.
    Vector2 local{0.0f};
    /// Rounded: half width, half height, corner radius. Glyph: edge value, unused, unused.
    Vector3 shape{0.0f};
    float shade = 0.0f;  // UiShade
};

class UiMesh {
public:
    struct Batch {
        TexturePtr texture;  // sprite texture; null when the batch has only text
        TexturePtr glyphs;   // font atlas; null when the batch has no text
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    void SetTransform(const Matrix4& localToWorld) { _transform = localToWorld; }
    const Matrix4& CurrentTransform() const { return _transform; }
    void SetColorMultiplier(const Color& color) { _multiplier = color; }
    const Color& ColorMultiplier() const { return _multiplier; }

    /// A plain white texture for shapes drawn without a sprite.
    static const TexturePtr& White();

    /// A quad from four vertices in order around it (local positions in the
    /// vertices' position field). Sprites and shapes pass their texture (White()
    /// without a sprite) and no glyphs; text passes its atlas and no texture.
    void AddQuad(const UiVertex (&corners)[4], const TexturePtr& texture, const TexturePtr& glyphs);
    /// A fan of triangles from `centre` through consecutive `ring` vertices.
    void AddFan(const UiVertex& centre, const std::vector<UiVertex>& ring, const TexturePtr& texture);

    /// The vertex at `point` of a sprite stretched over `shape` (texture
    /// coordinates uvMin at its bottom-left corner, uvMax at its top-right), with
    /// rounded corners of `radius` (0: square).
    static UiVertex ShapeVertex(const Vector2& point, const Rect& shape, const Vector2& uvMin,
                                const Vector2& uvMax, const Color& color, float radius);
    /// The part `drawn` of such a sprite (all of it when drawn == shape).
    void AddShapedRect(const Rect& drawn, const Rect& shape, const Vector2& uvMin,
                       const Vector2& uvMax, const Color& color, float radius,
                       const TexturePtr& texture);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    bool Empty() const { return _indices.empty(); }

private:
    uint32_t Push(const UiVertex& vertex);
    /// Continues the last batch when its textures agree, else opens a new one.
    void UseBatch(const TexturePtr& texture, const TexturePtr& glyphs);

    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Batch> _batches;
    Matrix4 _transform{1.0f};
    Color _multiplier{1.0f};
};

}  // namespace engine

/*
 * Collects UI geometry as one vertex list, one index list and a row of batches, each a span of
 * indices for a single draw call. The Add methods choose a batch through UseBatch, then push
 * vertices and append indices while raising that batch's count. Push applies the current transform
 * and colour multiplier, so a change to either affects only geometry added later.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>

#include "platform/render/texture.h"

namespace engine {

const TexturePtr& UiMesh::White() {
    static const TexturePtr white = [] {
        TexturePtr texture = Texture::FromPixels(1, 1, {255, 255, 255, 255});
        texture->name = "UI white";
        texture->mipmaps = false;
        return texture;
    }();
    return white;
}

void UiMesh::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _transform = Matrix4(1.0f);
    _multiplier = Color(1.0f);
}

uint32_t UiMesh::Push(const UiVertex& vertex) {
    UiVertex moved = vertex;
    moved.position = Vector3(_transform * Vector4(vertex.position, 1.0f));
    moved.color = vertex.color * _multiplier;
    _vertices.push_back(moved);
    return uint32_t(_vertices.size() - 1);
}

// Looks at the last batch only, since joining an earlier one would change the drawing order.
// Sprite A, text from one atlas and sprite A again share a batch; sprite B then starts a new one.
void UiMesh::UseBatch(const TexturePtr& texture, const TexturePtr& glyphs) {
    if (!_batches.empty()) {
        Batch& last = _batches.back();
        // Text draws with any sprite texture bound, shapes with any atlas.
        const bool textureFits = !texture || !last.texture || last.texture.get() == texture.get();
        const bool glyphsFit = !glyphs || !last.glyphs || last.glyphs.get() == glyphs.get();
        if (textureFits && glyphsFit) {
            // Fills a slot the batch had left empty; from now on it accepts no other texture
            // there.
            if (texture) last.texture = texture;
            if (glyphs) last.glyphs = glyphs;
            return;
        }
    }
    _batches.push_back({texture, glyphs, uint32_t(_indices.size()), 0});
}

void UiMesh::AddQuad(const UiVertex (&corners)[4], const TexturePtr& texture, const TexturePtr& glyphs) {
    UseBatch(texture, glyphs);
    const uint32_t a = Push(corners[0]), b = Push(corners[1]), c = Push(corners[2]), d = Push(corners[3]);
    // Two triangles share the a-c diagonal, so the corners must go round the outline in order.
    _indices.insert(_indices.end(), {a, b, c, a, c, d});
    _batches.back().indexCount += 6;
}

void UiMesh::AddFan(const UiVertex& centre, const std::vector<UiVertex>& ring, const TexturePtr& texture) {
    // Fewer than two points make no triangle; leaving before UseBatch avoids an empty batch.
    if (ring.size() < 2) return;
    UseBatch(texture, TexturePtr());
    const uint32_t hub = Push(centre);
    uint32_t previous = Push(ring[0]);
    // The fan is not closed: n ring points give n - 1 triangles, so a full circle must repeat its
    // first point at the end.
    for (size_t i = 1; i < ring.size(); ++i) {
        const uint32_t current = Push(ring[i]);
        _indices.insert(_indices.end(), {hub, previous, current});
        _batches.back().indexCount += 3;
        previous = current;
    }
}

UiVertex UiMesh::ShapeVertex(const Vector2& point, const Rect& shape, const Vector2& uvMin,
                             const Vector2& uvMax, const Color& color, float radius) {
    // Keeps the uv division below from dividing by zero when the shape has no width or height.
    const Vector2 size = glm::max(shape.size, Vector2(1e-6f));
    const Vector2 half = shape.size * 0.5f;
    UiVertex vertex;
    vertex.position = Vector3(point, 0.0f);
    // For a shape from x = 10 to 30 and uv from 0 to 1, a point at 15 gets u = 0.25.
    vertex.uv = uvMin + (point - shape.min) / size * (uvMax - uvMin);
    vertex.color = color;
    vertex.local = point - shape.Center();
    // Corners cannot exceed half the shorter side: radius 20 on a 60 by 24 shape becomes 12.
    const float clamped = glm::clamp(radius, 0.0f, std::min(half.x, half.y));
    vertex.shape = Vector3(half, clamped);
    vertex.shade = float(clamped > 0.0f ? UiShade::RoundedSprite : UiShade::Sprite);
    return vertex;
}

void UiMesh::AddShapedRect(const Rect& drawn, const Rect& shape, const Vector2& uvMin,
                           const Vector2& uvMax, const Color& color, float radius,
                           const TexturePtr& texture) {
    // drawn is the part to cover and shape the full rectangle. Uvs and rounding follow shape, so a
    // partly drawn one is cut off, not squeezed.
    if (drawn.size.x <= 0.0f || drawn.size.y <= 0.0f) return;
    const Vector2 lo = drawn.min, hi = drawn.Max();
    const UiVertex corners[4] = {ShapeVertex(lo, shape, uvMin, uvMax, color, radius),
                                 ShapeVertex({lo.x, hi.y}, shape, uvMin, uvMax, color, radius),
                                 ShapeVertex(hi, shape, uvMin, uvMax, color, radius),
                                 ShapeVertex({hi.x, lo.y}, shape, uvMin, uvMax, color, radius)};
    AddQuad(corners, texture, TexturePtr());
}

}  // namespace engine

/*
 * Turns a terrain's heights into a faceted mesh with one colour per triangle and keeps a list of
 * the enabled renderers. CurrentMesh compares the terrain's present field with the one the mesh
 * came from and calls Build only when they differ. Height, slope and variation colours are baked
 * into the vertices during Build, while the position is applied separately through LocalToWorld.
 */
#include "platform/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"
#include "platform/physics/terrain.h"
#include "platform/reflection.h"
#include "platform/render/render_codecs.h"

namespace engine {
namespace {

ActiveList<TerrainRenderer>& List() {
    static ActiveList<TerrainRenderer> list;
    return list;
}

/// A fixed pseudo-random value in [-1, 1] per triangle, so the ground looks the same every run.
float Variation(uint32_t index) {
    // Multiplying and shifting spreads neighbouring indices apart. The low 16 bits are then
    // scaled, so 0 gives -1 and 65535 gives 1.
    uint32_t h = index * 0x9E3779B1u;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return float(h & 0xFFFF) / 32767.5f - 1.0f;
}

}  // namespace

RIDGEFIRE_COMPONENT(TerrainRenderer, RF_FIELD(material), RF_FIELD(heightColors),
                    RF_FIELD(slopeColor), RF_FIELD(slopeStart), RF_FIELD(slopeEnd),
                    RF_FIELD(colorVariation), RF_FIELD(castShadows), RF_FIELD(receiveShadows));

void TerrainRenderer::OnEnable() {
    List().Add(this, _activeSlot);
}
void TerrainRenderer::OnDisable() {
    List().Remove(_activeSlot);
}

const std::vector<TerrainRenderer*>& TerrainRenderer::Active() {
    return List().Items();
}

// The reference is to the member or to a shared null pointer. Copy it to keep a mesh beyond the
// next rebuild.
const MeshPtr& TerrainRenderer::CurrentMesh() {
    static const MeshPtr none;
    const Terrain* terrain = GetComponent<Terrain>();
    if (!terrain || !terrain->Field()) return none;
    // The weak pointer locks to null once the old field is freed, so a new field at the same
    // address still counts as a change.
    if (!_mesh || _builtFrom.lock() != terrain->Field()) Build(*terrain);
    return _mesh;
}

Matrix4 TerrainRenderer::LocalToWorld() const {
    return glm::translate(Matrix4(1.0f), transform().Position());
}

const Material& TerrainRenderer::DrawMaterial() const {
    static const Material vertexColored = [] {
        Material ground;
        ground.name = "Terrain";
        ground.vertexColor = true;
        return ground;
    }();
    return material ? *material : vertexColored;
}

void TerrainRenderer::Build(const Terrain& terrain) {
    _builtFrom = terrain.Field();
    const int resolution = terrain.HeightmapResolution();
    const Vector3 size = terrain.Size();
    const std::vector<float>& heights = terrain.Heights();
    // Missing or mismatched heights give a flat square of two triangles, which also keeps samples
    // - 1 from being zero.
    const bool flat = heights.size() != size_t(resolution) * size_t(resolution) || resolution < 2;
    const int samples = flat ? 2 : resolution;
    auto at = [&](int x, int z) {
        const float h = flat ? 0.0f : heights[size_t(z) * size_t(resolution) + size_t(x)];
        return Vector3(size.x * float(x) / float(samples - 1), h * size.y,
                       size.z * float(z) / float(samples - 1));
    };
    // Triangles share no vertices, because each needs its own normal and colour: 65 samples per
    // side make 4096 cells and 24576 vertices.
    const size_t cells = size_t(samples - 1) * size_t(samples - 1);
    std::vector<Vertex> vertices;
    std::vector<Color> colors;
    std::vector<uint32_t> triangles;
    vertices.reserve(cells * 6);
    colors.reserve(cells * 6);
    triangles.reserve(cells * 6);
    // Slopes are compared as cosines, since normal.y is the cosine of the angle from flat, and
    // cosines shrink as the ground steepens. With 28 and 48 degrees the limits are about 0.883 and
    // 0.669, so a normal.y of 0.776 is blended halfway.
    const float cosStart = std::cos(glm::radians(slopeStart)),
                cosEnd = std::cos(glm::radians(slopeEnd));
    uint32_t triangleIndex = 0;
    auto addTriangle = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        // Clockwise seen from above, split along the same diagonal as the collider.
        const Vector3 normal = glm::normalize(glm::cross(b - a, c - a));
        const float height01 = size.y > 0.0f ? (a.y + b.y + c.y) / (3.0f * size.y) : 0.0f;
        Color color = EvaluateGradient(heightColors, height01);
        // If slopeEnd is not steeper than slopeStart, the slope colour is left out, which also
        // avoids dividing by zero.
        const float steep =
            cosStart > cosEnd ? std::clamp((cosStart - normal.y) / (cosStart - cosEnd), 0.0f, 1.0f)
                              : 0.0f;
        color = glm::mix(color, slopeColor, steep);
        const float shade = 1.0f + colorVariation * Variation(triangleIndex++);
        color = Color(Vector3(color) * shade, color.a);
        for (const Vector3& p : {a, b, c}) {
            triangles.push_back(uint32_t(vertices.size()));
            // The texture coordinates run from 0 to 1 across the whole terrain, not per cell.
            vertices.push_back(Vertex{
                p, normal, Vector2(p.x / std::max(size.x, 1e-3f), p.z / std::max(size.z, 1e-3f))});
            colors.push_back(color);
        }
    };
    for (int z = 0; z + 1 < samples; ++z) {
        for (int x = 0; x + 1 < samples; ++x) {
            // The diagonal from (x + 1, z) to (x, z + 1), as Bullet's heightfield splits it.
            addTriangle(at(x, z), at(x, z + 1), at(x + 1, z));
            addTriangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1));
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = gameObject().Name() + " (terrain)";
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(triangles));
    _mesh = std::move(mesh);
}

}  // namespace engine

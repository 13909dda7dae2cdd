/*
 * Turns the active renderers, terrains and outlines of one scene into lists of draws for the
 * opaque, transparent, shadow and outline passes. Gathering culls by bounds and fills work lists;
 * the build steps then sort those lists so that equal surfaces or meshes stand together and can
 * share a draw. Repeated meshes become instanced draws, while small meshes that occur once are
 * transformed here and merged into common vertex and index buffers. Instanced draws of every pass
 * append to one instance buffer and find their part by byte offset, so a draw must be recorded
 * before its instances are added.
 */
#include "platform/render/draw_list_internal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/shader_library_internal.h"
#include "platform/render/terrain_renderer.h"

namespace engine::render {
namespace {

// A texture of width 0 counts as none. The shadow bit is set only for lit materials, so
// receiveShadows does not split unlit ones into separate batches.
uint32_t FlagsOf(const Material& material, bool receiveShadows) {
    uint32_t flags = 0;
    if (material.lit) flags |= kLit;
    if (material.mainTexture && material.mainTexture->Width() > 0) flags |= kTextured;
    if (material.vertexColor) flags |= kVertexColored;
    if (material.lit && receiveShadows) flags |= kReceiveShadows;
    return flags;
}

// The key that decides which items may share a draw. Colour is left out on purpose: it travels
// with each instance or is baked into merged vertices, so a red and a blue material that agree in
// everything here still batch. The texture is compared by address, which is enough for grouping. A
// new material property that affects a whole draw has to be added here, or items that differ in it
// would be drawn alike.
auto StateOf(const Material& m, uint32_t flags) {
    return std::make_tuple(m.RenderQueue(), flags, m.mainTexture.get(), m.doubleSided,
                           int(m.renderMode), int(m.blendMode), m.textureScale.x, m.textureScale.y,
                           m.textureOffset.x, m.textureOffset.y, m.emission.r, m.emission.g,
                           m.emission.b);
}

uint8_t ToByte(float value) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128, and 1.0 gives 255.5, which truncates
    // to 255.
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Uses the same key as SameSurface, so after sorting by it equal surfaces are neighbours and one
// forward scan finds each group.
bool SurfaceBefore(const Material& a, uint32_t aFlags, const Material& b, uint32_t bFlags) {
    return StateOf(a, aFlags) < StateOf(b, bFlags);
}

bool SameSurface(const Material& a, uint32_t aFlags, const Material& b, uint32_t bFlags) {
    return StateOf(a, aFlags) == StateOf(b, bFlags);
}

// Everything is cleared first because offsets and base indices are taken from the current buffer
// sizes. Both gather steps must come before the build steps, which read the work lists they fill.
// The draws keep plain pointers to materials and GPU meshes, so those must outlive the use of the
// list.
void DrawList::Build(const Inputs& inputs, GpuCache& cache) {
    opaque.clear();
    transparent.clear();
    shadow.clear();
    outlines.clear();
    instances.clear();
    mergedVertices.clear();
    mergedIndices.clear();
    shadowVertices.clear();
    shadowIndices.clear();
    Gather(inputs, cache);
    GatherOutlines(inputs, cache);
    BuildOpaque(inputs.batching);
    BuildTransparent();
    BuildShadow(inputs.batching);
    BuildOutlines();
}

// [SECTION] Gathering

void DrawList::Gather(const Inputs& inputs, GpuCache& cache) {
    _items.clear();
    _transparentItems.clear();
    _casters.clear();
    visibleRenderers = 0;
    for (MeshRenderer* renderer : MeshRenderer::Active()) {
        if (&renderer->gameObject().GetScene() != inputs.scene) continue;
        GatherSurface(
            inputs, cache, renderer->Mesh(), renderer->transform().LocalToWorldMatrix(),
            renderer->castShadows, renderer->receiveShadows,
            [renderer](int subMesh) -> const Material& { return renderer->MaterialFor(subMesh); });
    }
    for (TerrainRenderer* terrain : TerrainRenderer::Active()) {
        if (&terrain->gameObject().GetScene() != inputs.scene) continue;
        const Material& material = terrain->DrawMaterial();
        GatherSurface(inputs, cache, terrain->CurrentMesh(), terrain->LocalToWorld(),
                      terrain->castShadows, terrain->receiveShadows,
                      [&material](int) -> const Material& { return material; });
    }
}

// Files one mesh under one transform: at most one caster for the whole mesh, then one item per
// non-empty submesh. The material comes through a callable because a mesh renderer picks it by
// submesh while a terrain has one for all. Without a mesh, or without a GPU copy from the cache,
// nothing is added.
template <class MaterialOf>
void DrawList::GatherSurface(const Inputs& inputs, GpuCache& cache, const MeshPtr& mesh,
                             const Matrix4& model, bool castShadows, bool receiveShadows,
                             const MaterialOf& materialOf) {
    if (!mesh) return;
    GpuMesh* gpu = cache.Mesh(mesh, inputs.frame);
    if (!gpu) return;
    const Bounds bounds = TransformBounds(mesh->GetBounds(), model);
    // Tested before the camera culling below, since an object outside the view can still throw a
    // shadow into it. The material of submesh 0 decides for the whole mesh whether it casts.
    if (inputs.shadows && castShadows && !materialOf(0).IsTransparent() &&
        TestPlanesAABB(inputs.shadowPlanes, bounds)) {
        _casters.push_back({gpu, mesh.get(), model});
    }
    if (!TestPlanesAABB(inputs.cameraPlanes, bounds)) return;
    ++visibleRenderers;
    // Distance of the bounds' centre along the view direction, not straight-line distance;
    // BuildTransparent sorts by it.
    const float depth = glm::dot(bounds.center - inputs.cameraPosition, inputs.cameraForward);
    const bool receive = inputs.shadows && receiveShadows;
    for (uint32_t subMesh = 0; subMesh < gpu->subMeshes.size(); ++subMesh) {
        if (gpu->subMeshes[subMesh].indexCount == 0) continue;
        const Material& material = materialOf(int(subMesh));
        Item item{&material, FlagsOf(material, receive), gpu, mesh.get(), subMesh, model, depth};
        (material.IsTransparent() ? _transparentItems : _items).push_back(item);
    }
}

// Lists every drawn mesh in the subtree of each outline. An object below two outlined ancestors is
// listed once for each, with that outline's own colour and width.
void DrawList::GatherOutlines(const Inputs& inputs, GpuCache& cache) {
    _outlineItems.clear();
    for (Outline* outline : Outline::Active()) {
        if (&outline->gameObject().GetScene() != inputs.scene) continue;
        const float width = outline->width * inputs.outlineScale;
        if (width <= 0.0f || outline->color.a <= 0.0f) continue;
        // The outlined object and everything below it that is drawn.
        auto visit = [&](auto& self, const Transform& node) -> void {
            const GameObject& object = node.gameObject();
            // Returning here also skips the children, so an inactive object hides its whole
            // branch.
            if (!object.ActiveSelf()) return;
            for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>()) {
                if (!renderer->Enabled()) continue;
                const MeshPtr& mesh = renderer->Mesh();
                GpuMesh* gpu = mesh ? cache.Mesh(mesh, inputs.frame) : nullptr;
                if (!gpu) continue;
                const Matrix4& model = node.LocalToWorldMatrix();
                // Skips only this renderer: children are still visited, as their bounds may lie in
                // view when the parent's do not.
                if (!TestPlanesAABB(inputs.cameraPlanes, TransformBounds(mesh->GetBounds(), model)))
                    continue;
                cache.EnsureOutlineNormals(*gpu);
                _outlineItems.push_back({gpu, model, outline->color, width});
            }
            for (const Transform* child : node.Children()) self(self, *child);
        };
        visit(visit, outline->transform());
    }
}

// [SECTION] Batching

void DrawList::AddInstance(const Matrix4& model, const Color& tint) {
    // The matrix is stored as 16 consecutive floats, column by column. With the tint an instance
    // takes 20 floats, or 80 bytes, so the third instance in the buffer starts at byte 160.
    const float* m = &model[0][0];
    instances.insert(instances.end(), m, m + 16);
    instances.insert(instances.end(), {tint.r, tint.g, tint.b, tint.a});
}

// Sorts by surface and then by mesh, and handles one surface group at a time. Within a group, a
// mesh used at least twice becomes an instanced draw, a large mesh used once is drawn alone, and
// small ones are collected for merging. With three of mesh A, one large D and one each of small B
// and C, the result is three draws: A three times, D, and B with C merged. Without batching each
// item gets its own draw.
void DrawList::BuildOpaque(bool batching) {
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        if (!SameSurface(*a.material, a.flags, *b.material, b.flags)) {
            return SurfaceBefore(*a.material, a.flags, *b.material, b.flags);
        }
        return std::tie(a.mesh, a.subMesh) < std::tie(b.mesh, b.subMesh);
    });
    auto single = [&](const Item& item) {
        const GpuSubMesh& range = item.mesh->subMeshes[item.subMesh];
        // The byte offset is read before AddInstance grows the buffer; the other way round it
        // would point past this item's data.
        opaque.push_back({item.material, item.flags, item.mesh, range.firstIndex, range.indexCount,
                          instances.size() * sizeof(float), 1, 0.0f});
        AddInstance(item.model, item.material->color);
    };
    if (!batching) {
        for (const Item& item : _items) single(item);
        return;
    }
    for (size_t i = 0; i < _items.size();) {
        size_t surfaceEnd = i + 1;
        while (surfaceEnd < _items.size() &&
               SameSurface(*_items[i].material, _items[i].flags, *_items[surfaceEnd].material,
                           _items[surfaceEnd].flags)) {
            ++surfaceEnd;
        }
        // Holds positions in _items for the current surface only, so it is emptied for each group.
        _singles.clear();
        for (size_t k = i; k < surfaceEnd;) {
            size_t meshEnd = k + 1;
            while (meshEnd < surfaceEnd && _items[meshEnd].mesh == _items[k].mesh &&
                   _items[meshEnd].subMesh == _items[k].subMesh) {
                ++meshEnd;
            }
            const Item& first = _items[k];
            if (meshEnd - k >= 2) {
                const GpuSubMesh& range = first.mesh->subMeshes[first.subMesh];
                opaque.push_back({first.material, first.flags, first.mesh, range.firstIndex,
                                  range.indexCount, instances.size() * sizeof(float),
                                  int(meshEnd - k), 0.0f});
                for (size_t n = k; n < meshEnd; ++n)
                    AddInstance(_items[n].model, _items[n].material->color);
            } else if (first.mesh->vertexCount <= kMergeVertexLimit) {
                _singles.push_back(k);
            } else {
                single(first);
            }
            k = meshEnd;
        }
        // Merging a lone mesh would save no draw, so it is drawn from its own GPU buffers instead.
        if (_singles.size() >= 2) {
            const Item& first = _items[_singles.front()];
            const uint32_t firstIndex = uint32_t(mergedIndices.size());
            for (size_t index : _singles) Merge(_items[index]);
            // The null mesh marks a draw from the merged buffers. The group's first material can
            // stand for all because they agree in the surface key, and the vertex colour flag is
            // forced on because Merge has baked each item's tint into its vertices.
            opaque.push_back({first.material, first.flags | kVertexColored, nullptr, firstIndex,
                              uint32_t(mergedIndices.size()) - firstIndex, 0, 1, 0.0f});
        } else {
            for (size_t index : _singles) single(_items[index]);
        }
        i = surfaceEnd;
    }
}

void DrawList::Merge(const Item& item) {
    const glm::mat3 linear(item.model);
    // A transform that flattens the mesh, such as a zero scale on one axis, has no inverse for the
    // normals, so the item adds nothing.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    // The inverse transpose keeps normals perpendicular under uneven scale: with a scale of (2, 1,
    // 1) the normal (1, 1, 0) turns into (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    const auto& vertices = item.source->Vertices();
    const auto& colors = item.source->Colors();
    // The colours are read by vertex number below, so a list of another length is ignored and the
    // plain tint is used.
    const bool useColors = item.material->vertexColor && colors.size() == vertices.size();
    const Color tint = item.material->color;
    const uint8_t tintBytes[4] = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    const uint32_t base = uint32_t(mergedVertices.size());
    mergedVertices.resize(mergedVertices.size() + vertices.size());
    // Taken after the resize, which may move the storage.
    MergedVertex* out = mergedVertices.data() + base;
    // Written out by component: this loop runs for every merged vertex of every frame.
    const float* m = &item.model[0][0];
    // A 3x3 matrix has three floats per column, hence steps of 3 below where the 4x4 model uses
    // steps of 4.
    const float* n = &normalMatrix[0][0];
    for (size_t v = 0; v < vertices.size(); ++v, ++out) {
        const Vertex& vertex = vertices[v];
        const Vector3& p = vertex.position;
        out->position = Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
        const Vector3& q = vertex.normal;
        const Vector3 normal(n[0] * q.x + n[3] * q.y + n[6] * q.z,
                             n[1] * q.x + n[4] * q.y + n[7] * q.z,
                             n[2] * q.x + n[5] * q.y + n[8] * q.z);
        const float length2 = normal.x * normal.x + normal.y * normal.y + normal.z * normal.z;
        // A zero normal has no direction, so it gets up rather than a division by zero.
        out->normal = length2 > 0.0f ? normal / std::sqrt(length2) : Vec3::up;
        out->uv = vertex.uv;
        if (useColors) {
            const Color color = tint * colors[v];
            out->color[0] = ToByte(color.r);
            out->color[1] = ToByte(color.g);
            out->color[2] = ToByte(color.b);
            out->color[3] = ToByte(color.a);
        } else {
            std::memcpy(out->color, tintBytes, 4);
        }
    }
    for (uint32_t index : item.source->Triangles(int(item.subMesh))) {
        // Indices are shifted to where this mesh starts in the shared buffer: with 24 vertices
        // already merged, its index 3 becomes 27.
        if (index < vertices.size()) mergedIndices.push_back(base + index);
    }
}

// Blending depends on order, so within a render queue the farthest item goes first: depth 10 is
// drawn before depth 4. Items are neither merged nor instanced, even with batching on, because
// grouping by mesh would break that order.
void DrawList::BuildTransparent() {
    std::sort(_transparentItems.begin(), _transparentItems.end(), [](const Item& a, const Item& b) {
        const int aQueue = a.material->RenderQueue(), bQueue = b.material->RenderQueue();
        if (aQueue != bQueue) return aQueue < bQueue;
        return a.depth > b.depth;
    });
    for (const Item& item : _transparentItems) {
        const GpuSubMesh& range = item.mesh->subMeshes[item.subMesh];
        transparent.push_back({item.material, item.flags, item.mesh, range.firstIndex,
                               range.indexCount, instances.size() * sizeof(float), 1, 0.0f});
        AddInstance(item.model, item.material->color);
    }
}

void DrawList::BuildShadow(bool batching) {
    // Shadow draws carry no material, so the mesh alone decides what can be grouped.
    std::sort(_casters.begin(), _casters.end(),
              [](const Caster& a, const Caster& b) { return a.mesh < b.mesh; });
    for (size_t i = 0; i < _casters.size();) {
        size_t end = i + 1;
        while (batching && end < _casters.size() && _casters[end].mesh == _casters[i].mesh) ++end;
        GpuMesh* mesh = _casters[i].mesh;
        // Unlike the opaque pass, a single small caster is merged at once without waiting for a
        // second, as all merged casters end up in the one draw added after the loop.
        if (batching && end - i == 1 && mesh->vertexCount <= kMergeVertexLimit) {
            MergeShadow(_casters[i]);
        } else {
            // Covers the mesh's full index range, so all its submeshes go into one draw.
            shadow.push_back({nullptr, 0, mesh, 0, mesh->indexCount,
                              instances.size() * sizeof(float), int(end - i), 0.0f});
            for (size_t n = i; n < end; ++n) AddInstance(_casters[n].model, Colors::white);
        }
        i = end;
    }
    if (!shadowIndices.empty()) {
        shadow.push_back({nullptr, 0, nullptr, 0, uint32_t(shadowIndices.size()), 0, 1, 0.0f});
    }
}

// Only positions are kept, transformed to world space, and the triangles of all submeshes are
// joined into one index run. With no normals to convert, it needs no inverse of the transform.
void DrawList::MergeShadow(const Caster& caster) {
    const uint32_t base = uint32_t(shadowVertices.size());
    const auto& vertices = caster.source->Vertices();
    for (const Vertex& vertex : vertices) {
        shadowVertices.push_back(Vector3(caster.model * Vector4(vertex.position, 1.0f)));
    }
    for (int subMesh = 0; subMesh < caster.source->SubMeshCount(); ++subMesh) {
        for (uint32_t index : caster.source->Triangles(subMesh)) {
            if (index < vertices.size()) shadowIndices.push_back(base + index);
        }
    }
}

// Width belongs to the draw and colour to the instance, so only mesh and width must match to share
// one. Three outlines of the same mesh with widths 2, 2 and 3 give two draws, whatever their
// colours. This grouping does not depend on the batching input.
void DrawList::BuildOutlines() {
    std::sort(_outlineItems.begin(), _outlineItems.end(),
              [](const OutlineItem& a, const OutlineItem& b) {
                  return std::tie(a.mesh, a.width) < std::tie(b.mesh, b.width);
              });
    for (size_t i = 0; i < _outlineItems.size();) {
        size_t end = i + 1;
        while (end < _outlineItems.size() && _outlineItems[end].mesh == _outlineItems[i].mesh &&
               _outlineItems[end].width == _outlineItems[i].width) {
            ++end;
        }
        GpuMesh* mesh = _outlineItems[i].mesh;
        outlines.push_back({nullptr, 0, mesh, 0, mesh->indexCount, instances.size() * sizeof(float),
                            int(end - i), _outlineItems[i].width});
        for (size_t n = i; n < end; ++n)
            AddInstance(_outlineItems[n].model, _outlineItems[n].color);
        i = end;
    }
}

}  // namespace engine::render

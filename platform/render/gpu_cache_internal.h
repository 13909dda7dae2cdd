#pragma once
// GL copies of meshes and textures, made on first use and remade when the
// CPU copy's version changes. Entries hold a weak reference to their source,
// so a freed mesh never aliases a new one at the same address, and entries of
// freed sources are dropped by Collect().

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/gl_internal.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace engine::render {

struct GpuSubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint colorBuffer = 0;  // 0 when the mesh has no vertex colours
    GLuint indexBuffer = 0;
    GLuint outlineBuffer = 0;  // welded smooth normals, made when first outlined
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    std::vector<GpuSubMesh> subMeshes;
    uint64_t lastUsedFrame = 0;
};

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    uint64_t version = 0;
    GLuint texture = 0;
};

class GpuCache {
public:
    ~GpuCache();
    GpuCache() = default;
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The upload of a mesh, current with its version; null for an empty mesh.
    GpuMesh* Mesh(const std::shared_ptr<const engine::Mesh>& mesh, uint64_t frame);
    /// Makes sure the mesh has its outline normals (attribute kOutlineNormal).
    void EnsureOutlineNormals(GpuMesh& gpu);
    /// The GL texture of an image (0 for null or empty images).
    GLuint Texture(const std::shared_ptr<const engine::Texture>& texture);

    /// Drops the entries whose source is gone.
    void Collect();
    /// Forgets every GL object without deleting it (their context is gone).
    void Abandon();
    size_t MeshCount() const { return _meshes.size(); }

    /// Points the instance attributes (model matrix, tint) of the bound VAO at
    /// `offset` bytes into the bound instance buffer.
    static void BindInstanceAttributes(size_t offset);

private:
    void Upload(GpuMesh& gpu, const engine::Mesh& mesh);
    static void Release(GpuMesh& gpu);

    std::unordered_map<const engine::Mesh*, GpuMesh> _meshes;
    std::unordered_map<const engine::Texture*, GpuTexture> _textures;
};

/// Smooth normals for an outline hull: the average normal of all vertices
/// at the same position, so a faceted mesh's hull does not split at its edges.
std::vector<Vector3> WeldedNormals(const engine::Mesh& mesh);

/// Bytes per instance: a model matrix and a colour.
inline constexpr size_t kInstanceStride = sizeof(float) * 20;

}  // namespace engine::render

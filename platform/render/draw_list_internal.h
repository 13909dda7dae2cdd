#pragma once
// The CPU half of a frame: which surfaces are seen (culled against the camera
// and the sun's shadow volume), in which order, and in how few draws. Items
// that share a material state and a mesh become one instanced draw; small
// meshes seen once each are transformed on the CPU and merged into one draw
// per material state (fragments of a building, props). Terrains are drawn
// as surfaces like any other.

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render/frustum.h"
#include "platform/render/gpu_cache_internal.h"
#include "platform/render/material.h"

namespace engine {
class Scene;
}

namespace engine::render {

/// Meshes up to this many vertices are merged when seen once.
inline constexpr uint32_t kMergeVertexLimit = 512;

/// The vertex of merged geometry (world space): 36 bytes.
struct MergedVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    uint8_t color[4];
};
static_assert(sizeof(MergedVertex) == 36);

struct Batch {
    const Material* material = nullptr;  // null for shadow and outline batches
    uint32_t flags = 0;                  // SurfaceFlag bits
    GpuMesh* mesh = nullptr;             // null: the merged geometry of the pass
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    size_t instanceOffset = 0;  // bytes into the instance data
    int instances = 1;
    float outlineWidth = 0.0f;  // pixels (outline batches)
};

class DrawList {
public:
    struct Inputs {
        const Scene* scene = nullptr;
        FrustumPlanes cameraPlanes;
        Vector3 cameraPosition{0.0f};
        Vector3 cameraForward{0.0f, 0.0f, 1.0f};
        bool shadows = false;
        FrustumPlanes shadowPlanes;
        float outlineScale = 1.0f;  // pixels per authored outline pixel
        uint64_t frame = 0;
        bool batching = true;  // false: one draw per item (for measurements)
    };

    /// Rebuilds every list for a frame (uploading meshes through `cache` as needed).
    void Build(const Inputs& inputs, GpuCache& cache);

    std::vector<Batch> opaque;       // in draw order
    std::vector<Batch> transparent;  // far to near
    std::vector<Batch> shadow;
    std::vector<Batch> outlines;
    std::vector<float> instances;  // kInstanceStride bytes per instance
    std::vector<MergedVertex> mergedVertices;
    std::vector<uint32_t> mergedIndices;
    std::vector<Vector3> shadowVertices;  // merged shadow casters, world space
    std::vector<uint32_t> shadowIndices;
    int visibleRenderers = 0;

private:
    struct Item {
        const Material* material;
        uint32_t flags;
        GpuMesh* mesh;
        const Mesh* source;
        uint32_t subMesh;
        Matrix4 model;
        float depth;
    };
    struct Caster {
        GpuMesh* mesh;
        const Mesh* source;
        Matrix4 model;
    };
    struct OutlineItem {
        GpuMesh* mesh;
        Matrix4 model;
        Color color;
        float width;
    };

    void Gather(const Inputs& inputs, GpuCache& cache);
    template <class MaterialOf>
    void GatherSurface(const Inputs& inputs, GpuCache& cache, const MeshPtr& mesh,
                       const Matrix4& model, bool castShadows, bool receiveShadows,
                       const MaterialOf& materialOf);
    void GatherOutlines(const Inputs& inputs, GpuCache& cache);
    void BuildOpaque(bool batching);
    void BuildTransparent();
    void BuildShadow(bool batching);
    void BuildOutlines();
    void AddInstance(const Matrix4& model, const Color& tint);
    void Merge(const Item& item);
    void MergeShadow(const Caster& caster);

    std::vector<Item> _items;
    std::vector<Item> _transparentItems;
    std::vector<Caster> _casters;
    std::vector<OutlineItem> _outlineItems;
    std::vector<size_t> _singles;  // scratch: items of one material drawn once each
};

/// Orders surfaces for drawing: queue first, then everything a state change costs.
bool SurfaceBefore(const Material& a, uint32_t aFlags, const Material& b, uint32_t bFlags);
/// True when two materials draw with the same state (their colours may differ:
/// the colour travels with each instance).
bool SameSurface(const Material& a, uint32_t aFlags, const Material& b, uint32_t bFlags);

}  // namespace engine::render

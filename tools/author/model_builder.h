#pragma once
// Turns a resolved model into an engine Mesh: flat shaded (every face has its
// own vertices and its face normal), vertex colours from the parts, texture
// coordinates from a box projection in model space (1 unit = 1 metre), one
// submesh per material slot. Triangles are the engine's front faces:
// (b - a) × (c - a) points out.

#include "platform/render/mesh.h"
#include "tools/author/model_description.h"

namespace author {

class ModelBuilder {
public:
    static engine::Mesh Build(const ModelDescription& model);
    /// One part alone, in model space, in a mesh of `slotCount` submeshes.
    static engine::Mesh BuildPart(const ModelPart& part, int slotCount = 1);

private:
    struct Buffers;
    static void AppendPart(const ModelPart& part, Buffers& buffers);
    static engine::Mesh ToMesh(Buffers buffers, const std::string& name);
};

}  // namespace author

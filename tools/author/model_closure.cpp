/*
 * Tests whether each part of a model is a closed surface facing out and whether the parts keep
 * their distance. Check builds every part alone, so an open edge is traced to its part, and
 * compares the bounding boxes pairwise only once all parts have passed.
 */
#include "tools/author/model_closure.h"

#include "fracture/geometry/mesh_metrics.h"
#include "tools/author/model_builder.h"

namespace author::ModelClosure {

MeshData ToMeshData(const engine::Mesh& mesh) {
    MeshData data;
    for (const engine::Vertex& vertex : mesh.Vertices()) {
        data.positions.push_back(vertex.position);
        data.normals.push_back(vertex.normal);
        data.uvs.push_back(vertex.uv);
    }
    for (int i = 0; i < mesh.SubMeshCount(); ++i) data.submeshes.push_back(mesh.Triangles(i));
    data.RecalculateBounds();
    return data;
}

std::string Check(const ModelDescription& model) {
    std::vector<engine::Bounds> bounds;
    for (const ModelPart& part : model.parts) {
        const engine::Mesh mesh = ModelBuilder::BuildPart(part);
        const MeshData data = ToMeshData(mesh);
        const size_t open = MeshMetrics::OpenEdgeCount(data);
        if (open > 0)
            return part.label + " is not closed (" + std::to_string(open) + " open edges)";
        // The negated test also refuses a zero or NaN volume.
        if (!(MeshMetrics::SignedVolume(data) > 0.0)) return part.label + " is inside out";
        bounds.push_back(mesh.GetBounds());
    }
    for (size_t a = 0; a < bounds.size(); ++a) {
        engine::Bounds grown = bounds[a];
        // Each box grows by half the gap, 0.005 m, on every side, so two boxes 0.008 m apart
        // overlap and are reported.
        grown.extents += glm::vec3(kMinimumGap * 0.5f);
        for (size_t b = a + 1; b < bounds.size(); ++b) {
            engine::Bounds other = bounds[b];
            other.extents += glm::vec3(kMinimumGap * 0.5f);
            if (grown.Intersects(other)) {
                return model.parts[a].label + " and " + model.parts[b].label +
                       " touch or overlap: the parts of a closed model must be at least 1 cm apart";
            }
        }
    }
    return {};
}

}  // namespace author::ModelClosure

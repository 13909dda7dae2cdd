/*
 * Turns the parts of a model into flat-shaded triangles. AppendPart gets a shape's faces, moves
 * them into model space, drops those without area and appends the rest to Buffers, which ToMesh
 * then moves into an engine mesh. Build sends all parts through one set of buffers; BuildPart does
 * the same for one part, which is how the closure check sees parts singly.
 */
#include "tools/author/model_builder.h"

#include <algorithm>
#include <cmath>

#include "tools/author/model_polygon.h"
#include "tools/author/model_shapes.h"

namespace author {

// Vertices and colors run in parallel, one colour per vertex. The slots must be sized before
// AppendPart runs, because it indexes them by material slot without growing them.
struct ModelBuilder::Buffers {
    std::vector<engine::Vertex> vertices;
    std::vector<engine::Color> colors;
    std::vector<std::vector<uint32_t>> slots;
};

namespace {

/// Box projection: the two axes across the one the normal leans on most.
glm::vec2 BoxUv(const glm::vec3& p, const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

engine::Color FaceColor(const ModelPart& part, int segment, const glm::vec3& normal) {
    // With a topAngle of 60 the limit is cos 60° = 0.5, so a normal with y of 0.5 or more takes
    // the top colour, ahead of any segment colour. The small margin keeps a face exactly on the
    // limit from dropping out through rounding.
    if (part.topColor && normal.y >= std::cos(glm::radians(part.topAngle)) - 1e-6f) {
        return *part.topColor;
    }
    if (segment >= 0 && segment < int(part.segmentColors.size()))
        return part.segmentColors[size_t(segment)];
    return part.color;
}

}  // namespace

void ModelBuilder::AppendPart(const ModelPart& part, Buffers& buffers) {
    const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0.0f;
    for (ShapeFace& face : ModelShapes::Faces(part.shape)) {
        std::vector<glm::vec3> points;
        points.reserve(face.points.size());
        for (const glm::vec3& p : face.points)
            points.emplace_back(part.transform * glm::vec4(p, 1.0f));
        // A mirroring transform turns every face inside out unless its points are reversed.
        if (mirrored) std::reverse(points.begin(), points.end());
        // Merging equal neighbours turns a quad a b c c into the triangle a b c. unique does not
        // compare the last point with the first, so the next line does that.
        points.erase(std::unique(points.begin(), points.end()), points.end());
        while (points.size() > 1 && points.front() == points.back()) points.pop_back();
        if (points.size() < 3) continue;
        const glm::vec3 newell = ModelPolygon::NewellNormal(points);
        const float length = glm::length(newell);
        // Written as a negated test so that a NaN length is dropped as well.
        if (!(length > 1e-12f)) continue;
        const glm::vec3 normal = newell / length;
        const engine::Color color = FaceColor(part, face.segment, normal);
        const uint32_t first = uint32_t(buffers.vertices.size());
        for (const glm::vec3& p : points) {
            buffers.vertices.push_back({p, normal, BoxUv(p, normal)});
            buffers.colors.push_back(color);
        }
        auto& slot = buffers.slots[size_t(part.materialSlot)];
        for (uint32_t index : ModelPolygon::TriangulateFace(points, normal))
            slot.push_back(first + index);
    }
}

engine::Mesh ModelBuilder::ToMesh(Buffers buffers, const std::string& name) {
    engine::Mesh mesh;
    mesh.name = name;
    mesh.SetVertices(std::move(buffers.vertices));
    mesh.SetColors(std::move(buffers.colors));
    mesh.SetSubMeshCount(int(buffers.slots.size()));
    for (size_t i = 0; i < buffers.slots.size(); ++i)
        mesh.SetTriangles(std::move(buffers.slots[i]), int(i));
    return mesh;
}

engine::Mesh ModelBuilder::Build(const ModelDescription& model) {
    Buffers buffers;
    buffers.slots.resize(std::max<size_t>(model.materials.size(), 1));
    for (const ModelPart& part : model.parts) AppendPart(part, buffers);
    return ToMesh(std::move(buffers), model.name);
}

engine::Mesh ModelBuilder::BuildPart(const ModelPart& part, int slotCount) {
    Buffers buffers;
    // A part in slot 2 with a slotCount of 1 gets 3 slots, so AppendPart's index stays in range.
    buffers.slots.resize(size_t(std::max({slotCount, part.materialSlot + 1, 1})));
    AppendPart(part, buffers);
    return ToMesh(std::move(buffers), part.label);
}

}  // namespace author

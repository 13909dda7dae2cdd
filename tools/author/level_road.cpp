/*
 * Turns a route's polyline into a ribbon mesh. Each point yields a row of five vertices across the
 * direction of travel, each at its own sampled ground height, and triangles join consecutive rows.
 * Heights are read once here, so later changes to the terrain do not move the road.
 */
#include "tools/author/level_road.h"

#include <array>

#include "tools/author/level_terrain.h"

namespace author {

using engine::Vector2;
using engine::Vector3;

engine::Mesh LevelRoad::Build(const std::vector<Vector2>& polyline, float width,
                              const LevelTerrain& terrain, const engine::Color& middle,
                              const engine::Color& edge) {
    // Five points across: the edges, the wheel tracks and the crown.
    constexpr std::array<float, 5> kAcross = {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f};
    constexpr std::array<float, 5> kWear = {0.0f, 1.0f, 0.7f, 1.0f, 0.0f};
    std::vector<engine::Vertex> vertices;
    std::vector<engine::Color> colors;
    std::vector<uint32_t> triangles;
    float along = 0.0f;
    for (size_t i = 0; i < polyline.size(); ++i) {
        // Takes the chord between both neighbours, or from the point itself at an end, so a row at
        // a bend faces between its two legs. Coinciding points give no direction and fall back to
        // +z.
        const Vector2 ahead =
            polyline[std::min(i + 1, polyline.size() - 1)] - polyline[i > 0 ? i - 1 : 0];
        const Vector2 forward =
            glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : Vector2(0.0f, 1.0f);
        const Vector2 right{forward.y, -forward.x};
        if (i > 0) along += glm::length(polyline[i] - polyline[i - 1]);
        for (size_t k = 0; k < kAcross.size(); ++k) {
            const Vector2 p = polyline[i] + right * (kAcross[k] * width);
            engine::Vertex vertex;
            vertex.position = {p.x, terrain.Height(p) + kLift, p.y};
            // Dividing by the width keeps the texture's proportions: on a 4 m road, 8 m of travel
            // gives v = 2.
            vertex.uv = {kAcross[k] + 0.5f, along / width};
            vertices.push_back(vertex);
            colors.push_back(glm::mix(edge, middle, kWear[k]));
        }
        if (i == 0) continue;
        // First vertex of the previous and current rows: 0 and 5 for i = 1, so the first triangles
        // are 0, 5, 1 and 1, 5, 6.
        const auto row = uint32_t((i - 1) * kAcross.size());
        const auto next = uint32_t(i * kAcross.size());
        for (uint32_t k = 0; k + 1 < kAcross.size(); ++k) {
            // Seen from above, left to right and back to front wind clockwise.
            triangles.insert(triangles.end(),
                             {row + k, next + k, row + k + 1, row + k + 1, next + k, next + k + 1});
        }
    }
    engine::Mesh mesh;
    mesh.name = "Road";
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace author

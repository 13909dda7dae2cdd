#pragma once
// One vertex of a mesh being fractured, laid out exactly as the engine's
// renderable vertex (position, normal, uv: 32 bytes) so a piece's vertex list
// can be handed over as a vertex buffer unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};

    MeshVertex() = default;
    explicit MeshVertex(glm::vec3 position) : position(position) {}
    MeshVertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv)
        : position(position), normal(normal), uv(uv) {}

    /// Vertices are the same vertex when their positions are exactly equal;
    /// normal and uv take no part.
    bool Equals(const MeshVertex& other) const {
        return position.x == other.position.x && position.y == other.position.y &&
               position.z == other.position.z;
    }
    friend bool operator==(const MeshVertex& a, const MeshVertex& b) { return a.Equals(b); }

    /// Hash of the position: H(x) ^ (H(y) << 2) ^ (H(z) >> 2), H the float's bits
    /// (±0 hash alike, every NaN hashes as +infinity).
    int32_t GetHashCode() const;

    /// "Position = (..), Normal = (..), UV = (..)".
    std::string ToString() const;
};

static_assert(sizeof(MeshVertex) == 32, "MeshVertex must match the engine's 32-byte vertex");
static_assert(offsetof(MeshVertex, normal) == 12 && offsetof(MeshVertex, uv) == 24);

template <>
struct std::hash<MeshVertex> {
    size_t operator()(const MeshVertex& v) const { return size_t(uint32_t(v.GetHashCode())); }
};

#pragma once
// Mesh files (.mesh): the small binary form of a Mesh that the authoring tool
// bakes and the game loads ("Meshes/rock" → resources/Meshes/rock.mesh).
// Little-endian; the layout is described in docs/content.md:
//
//   header (32 bytes) | vertices (32 bytes each) | colours (16 bytes each, optional)
//   | indices (uint32) | submesh ranges (first index, index count: 2 × uint32)

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace engine {

struct MeshFileHeader {
    static constexpr char kMagic[4] = {'R', 'F', 'M', 'S'};
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kHasColors = 1u << 0;

    char magic[4];
    uint32_t version;
    uint32_t flags;
    uint32_t vertexCount;
    uint32_t indexCount;
    uint32_t subMeshCount;
    uint32_t reserved[2];  // zero
};
static_assert(sizeof(MeshFileHeader) == 32);

/// The largest coordinate a mesh may have, in metres: far beyond any level,
/// and small enough that the fracture library's sums and sorts stay exact.
inline constexpr float kMaxMeshCoordinate = 1.0e6f;

/// The file image of a mesh. Throws std::invalid_argument when the mesh cannot
/// be stored as it is (colours not one per vertex, an index past the vertices).
std::vector<uint8_t> EncodeMesh(const Mesh& mesh);
/// The mesh of a file image; throws ContentFault naming `file` when the bytes
/// are not a well-formed mesh.
Mesh DecodeMesh(std::span<const uint8_t> bytes, const std::string& file);

/// Writes through a temporary file and a rename, so a reader never sees half a
/// mesh. Throws std::runtime_error naming the path when the file cannot be written.
void WriteMeshFile(const Mesh& mesh, const std::filesystem::path& path);
/// Throws ContentFault when the file cannot be read or is malformed.
Mesh ReadMeshFile(const std::filesystem::path& path);

}  // namespace engine

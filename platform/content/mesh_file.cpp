/*
 * Converts a Mesh to and from one packed image: header, vertices, optional colours, indices, then
 * submesh ranges. The image stores no offsets, so encoder and decoder must keep the same section
 * order, and the decoder finds each section from the header's counts. Decoding proves the total
 * size before it copies a section, and checks the values before it builds the Mesh. Writing goes
 * through a temporary file, and a loader registered at static initialisation passes .mesh
 * resources to the same decoder.
 */
#include "platform/content/mesh_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"
#include "platform/content/resources.h"

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little,
              "mesh files are little-endian and copied as they are");
// Colours are written as raw memory, so a change of their size would change the file layout; this
// stops the build first.
static_assert(sizeof(Color) == 16);

// One submesh as a slice of the shared index array, stored as it lies in memory. Both fields count
// indices, not triangles.
struct SubMeshRange {
    uint32_t firstIndex;
    uint32_t indexCount;
};

// Adds the raw memory of the items, so T must be trivially copyable and hold no pointers. A count
// of zero adds nothing, which is how a mesh without colours leaves that section out.
template <class T>
void Append(std::vector<uint8_t>& bytes, const T* data, size_t count) {
    const auto* raw = reinterpret_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), raw, raw + count * sizeof(T));
}

/// Copies `count` items of T from the image, advancing `offset`.
template <class T>
std::vector<T> Take(std::span<const uint8_t> bytes, size_t& offset, size_t count) {
    std::vector<T> items(count);
    // There is no bounds check here: DecodeMesh compares the total size first. Copying bytes works
    // at any offset, aligned for T or not, and the test keeps an empty vector's possibly null
    // pointer out of memcpy.
    if (count) std::memcpy(items.data(), bytes.data() + offset, count * sizeof(T));
    offset += count * sizeof(T);
    return items;
}

template <glm::length_t N>
bool IsFinite(const glm::vec<N, float, glm::defaultp>& value) {
    for (glm::length_t i = 0; i < N; ++i) {
        if (!std::isfinite(value[i])) return false;
    }
    return true;
}

bool IsFinite(const Vertex& vertex) {
    return IsFinite(vertex.position) && IsFinite(vertex.normal) && IsFinite(vertex.uv);
}

}  // namespace

std::vector<uint8_t> EncodeMesh(const Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    const auto& colors = mesh.Colors();
    // Colours are all or nothing, because the file has no colour count of its own and the decoder
    // reuses vertexCount.
    if (!colors.empty() && colors.size() != vertices.size()) {
        throw std::invalid_argument("mesh \"" + mesh.name + "\" has " +
                                    std::to_string(colors.size()) + " colours for " +
                                    std::to_string(vertices.size()) + " vertices");
    }
    std::vector<SubMeshRange> ranges;
    // Ranges are laid end to end: submeshes of 6 and 3 indices become {0, 6} and {6, 3}.
    // AllTriangles() must join the submeshes in this same order for the ranges to fit.
    uint32_t first = 0;
    for (int i = 0; i < mesh.SubMeshCount(); ++i) {
        const auto count = uint32_t(mesh.Triangles(i).size());
        ranges.push_back({first, count});
        first += count;
    }
    const std::vector<uint32_t> indices = mesh.AllTriangles();
    for (uint32_t index : indices) {
        if (index >= vertices.size()) {
            throw std::invalid_argument("mesh \"" + mesh.name + "\" has index " +
                                        std::to_string(index) + " past its " +
                                        std::to_string(vertices.size()) + " vertices");
        }
    }

    MeshFileHeader header{};
    std::memcpy(header.magic, MeshFileHeader::kMagic, sizeof(header.magic));
    header.version = MeshFileHeader::kVersion;
    header.flags = colors.empty() ? 0u : MeshFileHeader::kHasColors;
    header.vertexCount = uint32_t(vertices.size());
    header.indexCount = uint32_t(indices.size());
    header.subMeshCount = uint32_t(ranges.size());

    std::vector<uint8_t> bytes;
    // An upper bound: it counts colours even when there are none, so the appends below never
    // reallocate.
    bytes.reserve(sizeof(header) + vertices.size() * (sizeof(Vertex) + sizeof(Color)) +
                  indices.size() * sizeof(uint32_t) + ranges.size() * sizeof(SubMeshRange));
    Append(bytes, &header, 1);
    Append(bytes, vertices.data(), vertices.size());
    Append(bytes, colors.data(), colors.size());
    Append(bytes, indices.data(), indices.size());
    Append(bytes, ranges.data(), ranges.size());
    return bytes;
}

Mesh DecodeMesh(std::span<const uint8_t> bytes, const std::string& file) {
    auto fail = [&file](const std::string& problem) {
        throw ContentFault({file, "", "", "not a valid mesh file: " + problem});
    };
    MeshFileHeader header;
    // Must come before the copy, which would otherwise read past the end of a short input.
    if (bytes.size() < sizeof(header)) fail("shorter than its header");
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (std::memcmp(header.magic, MeshFileHeader::kMagic, sizeof(header.magic)) != 0) {
        fail("it does not start with \"RFMS\"");
    }
    if (header.version != MeshFileHeader::kVersion) {
        fail("version " + std::to_string(header.version) + " (this game reads version " +
             std::to_string(MeshFileHeader::kVersion) + ")");
    }
    if ((header.flags & ~MeshFileHeader::kHasColors) != 0 || header.reserved[0] != 0 ||
        header.reserved[1] != 0) {
        fail("unknown flags or reserved bytes set");
    }
    if (header.subMeshCount == 0) fail("no submesh");
    const bool hasColors = (header.flags & MeshFileHeader::kHasColors) != 0;
    // 64-bit sums: the counts are 32-bit, so nothing here can overflow.
    const uint64_t expected =
        uint64_t(sizeof(header)) +
        uint64_t(header.vertexCount) * (sizeof(Vertex) + (hasColors ? sizeof(Color) : 0)) +
        uint64_t(header.indexCount) * sizeof(uint32_t) +
        uint64_t(header.subMeshCount) * sizeof(SubMeshRange);
    // The match is exact, so neither a cut-off file nor trailing bytes pass, and the Take calls
    // below stay inside `bytes`. A huge count in a short file fails here, before any vector is
    // allocated for it.
    if (uint64_t(bytes.size()) != expected) {
        fail(std::to_string(bytes.size()) + " bytes where its counts need " +
             std::to_string(expected));
    }

    // Each Take moves `offset` on, so the order of these calls is the file layout.
    size_t offset = sizeof(header);
    std::vector<Vertex> vertices = Take<Vertex>(bytes, offset, header.vertexCount);
    std::vector<Color> colors = Take<Color>(bytes, offset, hasColors ? header.vertexCount : 0);
    const std::vector<uint32_t> indices = Take<uint32_t>(bytes, offset, header.indexCount);
    const std::vector<SubMeshRange> ranges = Take<SubMeshRange>(bytes, offset, header.subMeshCount);

    const auto isFinite = [](const auto& item) { return IsFinite(item); };
    // Has to precede the distance check: comparisons with NaN are false, so a NaN position would
    // pass that one.
    if (!std::all_of(vertices.begin(), vertices.end(), isFinite) ||
        !std::all_of(colors.begin(), colors.end(), isFinite)) {
        fail("a vertex value is not a finite number");
    }
    for (const Vertex& vertex : vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(vertex.position[axis]) > kMaxMeshCoordinate) {
                fail("a vertex lies beyond " + std::to_string(int(kMaxMeshCoordinate)) +
                     " m of the origin");
            }
        }
    }
    for (uint32_t index : indices) {
        if (index >= header.vertexCount) {
            fail("index " + std::to_string(index) + " past its " +
                 std::to_string(header.vertexCount) + " vertices");
        }
    }
    // `next` is where the coming range must start. With {0, 6} and {6, 3} it goes 0, 6, 9, and
    // indexCount must be 9; {0, 6} and {7, 3} fail because 7 is not 6. An empty range is accepted.
    // The 64-bit sum cannot wrap round to a matching value.
    uint64_t next = 0;
    for (const SubMeshRange& range : ranges) {
        if (range.firstIndex != next || range.indexCount % 3 != 0) {
            fail("submesh ranges must follow each other and hold whole triangles");
        }
        next += range.indexCount;
    }
    if (next != header.indexCount) fail("submesh ranges do not cover the indices");

    Mesh mesh;
    mesh.SetVertices(std::move(vertices));
    if (hasColors) mesh.SetColors(std::move(colors));
    mesh.SetSubMeshCount(int(ranges.size()));
    for (size_t i = 0; i < ranges.size(); ++i) {
        const auto begin = indices.begin() + ptrdiff_t(ranges[i].firstIndex);
        mesh.SetTriangles(std::vector<uint32_t>(begin, begin + ptrdiff_t(ranges[i].indexCount)),
                          int(i));
    }
    return mesh;
}

void WriteMeshFile(const Mesh& mesh, const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = EncodeMesh(mesh);
    // The temporary lies beside the target, so the rename stays within one folder, and an existing
    // file at `path` is untouched until the new one is complete.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the last buffered bytes, so the test comes after it and catches a failed
        // open, write or flush alike.
        stream.close();
        if (!stream) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
    }
}

Mesh ReadMeshFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    return DecodeMesh(ReadContentBytes(path, file), file);
}

namespace {

const bool meshLoader =
    Resources::RegisterLoader<Mesh>("Mesh", {".mesh"}, [](const ResourceSource& source) {
        auto mesh = std::make_shared<Mesh>(DecodeMesh(source.ReadBytes(), source.DisplayName()));
        // The file format stores no name, so the mesh takes its resource path.
        mesh->name = source.Path();
        return mesh;
    });

}  // namespace
}  // namespace engine

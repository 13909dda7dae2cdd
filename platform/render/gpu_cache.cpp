/*
 * Mirrors CPU meshes and images as GL objects, in two maps keyed by the source's address. A lookup
 * through Mesh or Texture finds or makes the entry, compares its weak reference with the caller's
 * pointer, and uploads again when the version differs. Outline normals are a separate step: an
 * upload drops them, and EnsureOutlineNormals rebuilds them through WeldedNormals on request.
 * Collect deletes the GL objects of expired sources, whereas Abandon only empties the maps, so it
 * must run before destruction if the context is already gone.
 */
#include "platform/render/gpu_cache_internal.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/shader_library_internal.h"

namespace engine::render {
namespace {

constexpr GLsizei kVertexStride = sizeof(Vertex);

struct QuantizedPoint {
    long long x, y, z;
    bool operator==(const QuantizedPoint&) const = default;
};
// Each axis has its own multiplier so that swapped coordinates tend to hash apart. A collision
// only slows the lookup, since equality compares all three numbers.
struct QuantizedPointHash {
    size_t operator()(const QuantizedPoint& p) const {
        return std::hash<long long>()(p.x) ^ (std::hash<long long>()(p.y) * 31u) ^
               (std::hash<long long>()(p.z) * 1000003u);
    }
};

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer, hence the
// cast.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [key, gpu] : _meshes) Release(gpu);
    for (auto& [key, texture] : _textures) glDeleteTextures(1, &texture.texture);
}

// GL ignores the name 0 in delete calls, so buffers that were never made need no test. The reset
// also clears source and version, which makes the next lookup upload from scratch.
void GpuCache::Release(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    const GLuint buffers[] = {gpu.vertexBuffer, gpu.colorBuffer, gpu.indexBuffer,
                              gpu.outlineBuffer};
    glDeleteBuffers(4, buffers);
    gpu = GpuMesh{};
}

GpuMesh* GpuCache::Mesh(const std::shared_ptr<const engine::Mesh>& mesh, uint64_t frame) {
    if (!mesh || mesh->Vertices().empty() || mesh->IndexCount() == 0) return nullptr;
    // References into an unordered_map survive rehashing, so the returned pointer stays good while
    // other meshes are added. It ends when Collect or Abandon removes the entry.
    GpuMesh& gpu = _meshes[mesh.get()];
    if (gpu.source.lock() != mesh) {
        // A new mesh, or a new one at the address of a freed one.
        if (gpu.vao) Release(gpu);
        // Must follow Release, which blanks the whole entry including source.
        gpu.source = mesh;
    }
    if (gpu.version != mesh->Version() || !gpu.vao) Upload(gpu, *mesh);
    gpu.lastUsedFrame = frame;
    return &gpu;
}

void GpuCache::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    // The vertex array records the attribute pointers and the index buffer binding made from here
    // on, so it has to stay bound until the end of the upload.
    glBindVertexArray(gpu.vao);

    const auto& vertices = mesh.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kVertexStride, Offset(0));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kVertexStride, Offset(12));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kVertexStride, Offset(24));

    const auto& colors = mesh.Colors();
    // Colours count only when there is exactly one per vertex; any other number is treated as no
    // colours at all.
    if (colors.size() == vertices.size()) {
        std::vector<uint8_t> bytes(colors.size() * 4);
        for (size_t i = 0; i < colors.size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                // Clamping comes first because a value outside 0–255 does not fit the byte. 0.5
                // becomes 127.5 and rounds to 128; GL_TRUE below makes the shader see 128/255.
                bytes[i * 4 + size_t(c)] =
                    uint8_t(std::lround(std::clamp(colors[i][c], 0.0f, 1.0f) * 255.0f));
            }
        }
        if (!gpu.colorBuffer) glGenBuffers(1, &gpu.colorBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.colorBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kVertexColor);
        glVertexAttribPointer(kVertexColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 4, Offset(0));
    } else {
        // Without colours the attribute reads its constant value (white, set per frame).
        glDisableVertexAttribArray(kVertexColor);
        if (gpu.colorBuffer) glDeleteBuffers(1, &gpu.colorBuffer);
        gpu.colorBuffer = 0;
    }

    // A changed mesh gets its outline normals again when next outlined.
    glDisableVertexAttribArray(kOutlineNormal);
    if (gpu.outlineBuffer) glDeleteBuffers(1, &gpu.outlineBuffer);
    gpu.outlineBuffer = 0;

    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are not set here but by BindInstanceAttributes, before drawing.
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(kModel0 + column);
        glVertexAttribDivisor(kModel0 + column, 1);
    }

    const std::vector<uint32_t> indices = mesh.AllTriangles();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.subMeshes.clear();
    uint32_t first = 0;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const uint32_t count = uint32_t(mesh.Triangles(subMesh).size());
        // Ranges count indices, not bytes, and follow the order of AllTriangles. Submeshes of 36
        // and 12 indices give {0, 36} and {36, 12}, and a total of 48.
        gpu.subMeshes.push_back({first, count});
        first += count;
    }
    gpu.vertexCount = uint32_t(vertices.size());
    gpu.indexCount = first;
    gpu.version = mesh.Version();
    glBindVertexArray(0);
}

// Computes the normals once and keeps them until the next Upload deletes the buffer. The entry
// must already have its vertex array, and nothing happens if the source mesh has been freed.
// Leaves no vertex array bound.
void GpuCache::EnsureOutlineNormals(GpuMesh& gpu) {
    if (gpu.outlineBuffer) return;
    const auto mesh = gpu.source.lock();
    if (!mesh) return;
    const std::vector<Vector3> normals = WeldedNormals(*mesh);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.outlineBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.outlineBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(normals.size() * sizeof(Vector3)), normals.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kOutlineNormal);
    glVertexAttribPointer(kOutlineNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), Offset(0));
    glBindVertexArray(0);
}

// The offset lets one instance buffer hold many batches. A stride is 80 bytes: four matrix columns
// at 0, 16, 32 and 48, then the tint at 64. A batch starting at instance 3 passes 240, so its
// first tint is read at byte 304.
void GpuCache::BindInstanceAttributes(size_t offset) {
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModel0 + column, 4, GL_FLOAT, GL_FALSE, GLsizei(kInstanceStride),
                              Offset(offset + column * 16));
    }
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, GLsizei(kInstanceStride),
                          Offset(offset + 64));
}

GLuint GpuCache::Texture(const std::shared_ptr<const engine::Texture>& texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return 0;
    GpuTexture& gpu = _textures[texture.get()];
    if (gpu.source.lock() != texture) {
        if (gpu.texture) glDeleteTextures(1, &gpu.texture);
        // Version 0 and name 0 force the upload below, even if the new image happens to have the
        // old one's version.
        gpu = GpuTexture{texture, 0, 0};
    }
    if (gpu.texture && gpu.version == texture->Version()) return gpu.texture;
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // GL's first row is the bottom one: upload the image bottom row first.
    const int width = texture->Width(), height = texture->Height();
    const size_t rowBytes = size_t(width) * 4;
    // The pixel array must hold width * height * 4 bytes, as every row is copied in full. With
    // height 3, rows 2, 1, 0 of the source become rows 0, 1, 2.
    std::vector<uint8_t> flipped(texture->Pixels().size());
    for (int y = 0; y < height; ++y) {
        std::copy_n(texture->Pixels().data() + size_t(height - 1 - y) * rowBytes, rowBytes,
                    flipped.data() + size_t(y) * rowBytes);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.data());
    const bool point = texture->filter == TextureFilter::Point;
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    if (texture->mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // A mipmap filter is set only when the levels exist; GL treats a texture with missing
        // levels as incomplete and does not sample its image.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
    }
    gpu.version = texture->Version();
    return gpu.texture;
}

void GpuCache::Collect() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.source.expired()) {
            Release(it->second);
            // erase returns the next entry, so the loop advances only in the other branch. The GL
            // objects go first, while their names are still known.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuCache::Abandon() {
    _meshes.clear();
    _textures.clear();
}

std::vector<Vector3> WeldedNormals(const engine::Mesh& mesh) {
    const auto& vertices = mesh.Vertices();
    // Vertices at one position (to a tenth of a millimetre) share a slot.
    auto keyOf = [](const Vector3& p) {
        // Rounding puts points in cells: x = 0.5 and x = 0.50004 both give 5000 and are welded,
        // while 0.50006 gives 5001 and is not.
        return QuantizedPoint{std::llround(double(p.x) * 1e4), std::llround(double(p.y) * 1e4),
                              std::llround(double(p.z) * 1e4)};
    };
    std::unordered_map<QuantizedPoint, uint32_t, QuantizedPointHash> slotOf;
    std::vector<uint32_t> slots(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        slots[i] =
            slotOf.try_emplace(keyOf(vertices[i].position), uint32_t(slotOf.size())).first->second;
    }
    // Face normals weighted by the corner angle, so a cube's corner points along its diagonal.
    std::vector<Vector3> sums(slotOf.size(), Vector3(0.0f));
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        const auto& triangles = mesh.Triangles(subMesh);
        // Written as t + 2 < size so that a short list cannot underflow; one or two leftover
        // indices are ignored.
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const uint32_t corner[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
            if (corner[0] >= vertices.size() || corner[1] >= vertices.size() ||
                corner[2] >= vertices.size()) {
                continue;
            }
            const Vector3 a = vertices[corner[0]].position, b = vertices[corner[1]].position,
                          c = vertices[corner[2]].position;
            const Vector3 face = glm::cross(b - a, c - a);
            const float length = glm::length(face);
            // A triangle without area has no direction, and dividing by its length would spread
            // NaN to every vertex in the slot.
            if (length <= 0.0f) continue;
            const Vector3 normal = face / length;
            const Vector3 points[3] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                const Vector3 toNext = points[(k + 1) % 3] - points[k];
                const Vector3 toPrevious = points[(k + 2) % 3] - points[k];
                const float denominator = glm::length(toNext) * glm::length(toPrevious);
                if (denominator <= 0.0f) continue;
                const float angle =
                    std::acos(std::clamp(glm::dot(toNext, toPrevious) / denominator, -1.0f, 1.0f));
                // On a cube, one face may meet a corner with two 45° triangles and another with a
                // single 90° one. The angles add up to 90° for both, so the way a face is split
                // does not tilt the normal.
                sums[slots[corner[k]]] += normal * angle;
            }
        }
    }
    std::vector<Vector3> normals(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 sum = sums[slots[i]];
        const float length = glm::length(sum);
        // The sum is zero for vertices no valid triangle uses, or where opposite faces cancel out;
        // these keep the mesh's own normal.
        normals[i] = length > 0.0f ? sum / length : vertices[i].normal;
    }
    return normals;
}

}  // namespace engine::render

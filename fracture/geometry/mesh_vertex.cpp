/*
 * Hashes a vertex by its position alone, as equality compares it, and formats it as text.
 */
#include "fracture/geometry/mesh_vertex.h"

#include <bit>
#include <cmath>

#include "fracture/geometry/vector_text.h"

namespace {

int32_t FloatHash(float value) {
    // -0.0f equals 0.0f but has different bits, and equal vertices must hash alike, so both give
    // 0.
    if (value == 0.0f) return 0;
    if (std::isnan(value)) return std::bit_cast<int32_t>(INFINITY);
    return std::bit_cast<int32_t>(value);
}

}  // namespace

int32_t MeshVertex::GetHashCode() const {
    // Arithmetic shift on the signed value, as the hash is defined.
    return FloatHash(position.x) ^ int32_t(uint32_t(FloatHash(position.y)) << 2) ^
           (FloatHash(position.z) >> 2);
}

std::string MeshVertex::ToString() const {
    return "Position = " + VectorText(position) + ", Normal = " + VectorText(normal) +
           ", UV = " + VectorText(uv);
}

#include "fracture/geometry/coincidence_grid.h"

#include <algorithm>

namespace {

// Four times the coincidence distance (1e-5): rounding in p / CELL_SIZE can
// never put two coinciding points more than one cell apart.
constexpr double CELL_SIZE = 4e-5;
constexpr double MAX_CELL = 4.0e18;

}  // namespace

CoincidenceGrid::CoincidenceGrid(size_t expectedPoints) {
    _heads.reserve(expectedPoints);
    _entries.reserve(expectedPoints);
}

bool CoincidenceGrid::CellOf(glm::vec3 p, glm::i64vec3& cell) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    for (int axis = 0; axis < 3; ++axis) {
        // Huge coordinates share clamped cells: slower, never wrong.
        const double c = std::clamp(std::floor(double(p[axis]) / CELL_SIZE), -MAX_CELL, MAX_CELL);
        cell[axis] = int64_t(c);
    }
    return true;
}

uint64_t CoincidenceGrid::Key(glm::i64vec3 cell) {
    uint64_t h = uint64_t(cell.x) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(cell.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= uint64_t(cell.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    return h;
}

void CoincidenceGrid::Insert(glm::vec3 p, int32_t id) {
    glm::i64vec3 cell;
    if (!CellOf(p, cell)) return;
    const int32_t entry = int32_t(_entries.size());
    auto [head, inserted] = _heads.try_emplace(Key(cell), entry);
    _entries.push_back({p, id, inserted ? -1 : head->second});
    head->second = entry;
}

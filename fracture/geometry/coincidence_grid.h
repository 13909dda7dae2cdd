#pragma once
// Finds, among many points, those that coincide with a given one (squared
// distance below MathUtils::COINCIDENT_DISTANCE_SQUARED) without comparing every
// pair: points are hashed into cells a few times larger than the coincidence
// distance and only the 27 cells around a query are searched. The result is the
// same set an all-pairs scan finds.

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "fracture/geometry/math_utils.h"

class CoincidenceGrid {
public:
    explicit CoincidenceGrid(size_t expectedPoints = 0);

    /// Records point p under id. Points that are not finite coincide with
    /// nothing and are not recorded.
    void Insert(glm::vec3 p, int32_t id);

    /// Calls visit(id) for every recorded point that coincides with p, in no
    /// particular order; an id may be visited more than once (cells whose keys
    /// collide share a list).
    template <class Visit>
    void ForEachCoinciding(glm::vec3 p, Visit&& visit) const {
        glm::i64vec3 cell;
        if (!CellOf(p, cell)) return;
        for (int64_t dz = -1; dz <= 1; ++dz) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                for (int64_t dx = -1; dx <= 1; ++dx) {
                    const auto found = _heads.find(Key(cell + glm::i64vec3(dx, dy, dz)));
                    if (found == _heads.end()) continue;
                    for (int32_t e = found->second; e >= 0; e = _entries[e].next) {
                        if (MathUtils::Coincide(_entries[e].position, p)) visit(_entries[e].id);
                    }
                }
            }
        }
    }

private:
    struct Entry {
        glm::vec3 position;
        int32_t id;
        int32_t next;  // next entry of the same cell, -1 = none
    };

    static bool CellOf(glm::vec3 p, glm::i64vec3& cell);
    static uint64_t Key(glm::i64vec3 cell);

    std::unordered_map<uint64_t, int32_t> _heads;  // cell key -> first entry
    std::vector<Entry> _entries;
};

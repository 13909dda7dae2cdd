/*
 * Runs a cutter over a copy of the whole mesh until it reports done, then takes its pieces. A
 * separate test compares a mesh's normals with the first one.
 */
#include "fracture/geometry/fragmenter.h"

#include <algorithm>
#include <cmath>

#include "fracture/geometry/math_utils.h"

namespace Fragmenter {

std::vector<FragmentData> Fracture(const MeshData& source, const FractureCutOptions& options,
                                   const RandomRange& random, bool isConvex) {
    FractureCutter cutter(FragmentData(source), options, random, isConvex);
    while (!cutter.IsDone()) cutter.CutNext();
    return cutter.TakePieces();
}

bool IsFlatMesh(const MeshData& mesh) {
    if (mesh.normals.empty()) return true;
    constexpr float RAD_TO_DEG = 57.29578f;
    const glm::vec3 f = mesh.normals[0];
    const float fLength = std::sqrt(MathUtils::Dot(f, f));
    for (const glm::vec3& a : mesh.normals) {
        const float lengths = std::sqrt(MathUtils::Dot(a, a)) * fLength;
        float angle = 0.0f;
        if (lengths >= 1e-15f) {
            // Rounding can push the quotient for parallel normals just past 1, where acos gives
            // NaN and the 45° test fails. A near-zero normal skips this and counts as 0°.
            angle = std::acos(std::clamp(MathUtils::Dot(a, f) / lengths, -1.0f, 1.0f)) * RAD_TO_DEG;
        }
        if (!(angle < 45.0f)) return false;
    }
    return true;
}

}  // namespace Fragmenter

#pragma once
// Which pieces of a broken mesh rest on which, worked out once when a building
// is pre-broken, so that the game only walks the stored graph when pieces are
// freed. Two pieces touch where faces of theirs face each other (opposite
// normals) within a small distance and overlap: the two sides of a cut always
// do, and so do parts that stand a centimetre or two off each other (a window
// box off its wall). Where the faces are not too steep, the piece above lies
// on the piece below. A piece rests on the ground where faces of it look down
// within the same distance of the mesh's base.
//
// All lengths are in the meshes' own units (metres for the game's models).

#include <cstddef>
#include <vector>

#include "fracture/geometry/mesh_data.h"

struct FragmentContactOptions {
    /// How far apart two facing faces may be and still touch.
    float tolerance = 0.03f;
    /// Overlaps smaller than this (in square units) do not hold anything up: a
    /// corner grazing a face is no support.
    float minimumArea = 0.01f;
    /// Faces count as facing when their normals are this close to opposite (cos 10°).
    float facingCosine = 0.985f;
    /// A piece lies on another where its face looks down at most this far from
    /// straight down (cos 70°); steeper faces only lean on their neighbour.
    float restingCosine = 0.342f;
};

struct FragmentContact {
    int a = 0;  // piece indices, a < b
    int b = 0;
    float area = 0.0f;  // of the faces that meet
    /// Of that, where a lies on b (a's face looks down onto b), and b on a.
    float aOnB = 0.0f;
    float bOnA = 0.0f;
};

namespace FragmentContacts {

/// Every pair of pieces that touch, ordered by (a, b).
std::vector<FragmentContact> Find(const std::vector<MeshData>& pieces,
                                  const FragmentContactOptions& options = {});

/// The area of each piece's faces that rest on the horizontal plane at
/// `baseHeight` (facing down, within the tolerance above it).
std::vector<float> GroundArea(const std::vector<MeshData>& pieces, float baseHeight,
                              const FragmentContactOptions& options = {});

/// The area where two triangles overlap once the second is projected onto the
/// plane of the first; 0 unless they face each other within the tolerance.
float FacingOverlap(const glm::vec3 (&first)[3], const glm::vec3 (&second)[3],
                    const FragmentContactOptions& options = {});

}  // namespace FragmentContacts

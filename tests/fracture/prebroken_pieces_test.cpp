/*
 * Settles and supports hand-built boxes and compares the outcome exactly. Settle changes the list
 * in place, merging or rejecting pieces, and Support then runs on what is left, so its indices
 * count the survivors and not the input. The failing cases compare the whole error text, which has
 * to name the fragment at fault.
 */
#include "fracture/prebroken_pieces.h"

#include <gtest/gtest.h>

#include "fracture/geometry/primitive_meshes.h"
#include "fracture/mesh_conversion.h"

namespace {

/// A box with its lowest corner at `min`; `shared` corners (8 vertices: too
/// few for a collider) or a vertex per face corner (24).
PrebrokenPiece Box(const std::string& name, glm::vec3 min, glm::vec3 size, bool shared = false) {
    MeshData box = shared ? PrimitiveMeshes::Box() : PrimitiveMeshes::SeparateFaceBox();
    // The primitive spans -0.5 to 0.5, so adding 0.5 gives 0 to 1 before size and min apply:
    // Fragment3's y runs from 1 to 1.3.
    for (glm::vec3& p : box.positions) p = min + (p + glm::vec3(0.5f)) * size;
    box.submeshes.resize(2);
    return {name, MeshConversion::ToMesh(box), !shared, nullptr};
}

std::vector<std::string> Names(const std::vector<PrebrokenPiece>& pieces) {
    std::vector<std::string> names;
    for (const PrebrokenPiece& piece : pieces) names.push_back(piece.name);
    return names;
}

TEST(PrebrokenPiecesTest, APieceTooSmallForAColliderJoinsTheNeighbourItTouchesMost) {
    std::vector<PrebrokenPiece> pieces = {
        Box("Fragment0", {0, 0, 0}, {2, 1, 2}),
        Box("Fragment1", {0, 1, 0}, {1, 1, 1}),
        // On Fragment1's top, touching nothing else.
        Box("Fragment2", {0.2f, 2, 0.2f}, {0.2f, 0.2f, 0.2f}, true),
        // On Fragment0 (0.16 m²) and against Fragment1's side (0.06 m²).
        Box("Fragment3", {1, 1, 0.5f}, {0.8f, 0.3f, 0.2f}, true),
    };
    std::vector<std::string> notes;
    PrebrokenPieces::Settle(pieces, notes);
    EXPECT_EQ(Names(pieces), (std::vector<std::string>{"Fragment0", "Fragment1"}));
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "Fragment2 (too small or flat for a collider) is merged into Fragment1",
                         "Fragment3 (too small or flat for a collider) is merged into Fragment0"}));
    for (const PrebrokenPiece& piece : pieces) {
        EXPECT_TRUE(piece.hasCollider) << piece.name;
        // A survivor keeps its own 24 vertices and takes over the 8 of the piece merged into it,
        // with none welded.
        EXPECT_EQ(piece.mesh->Vertices().size(), 24u + 8u) << piece.name;
    }

    const PrebrokenSupport support = PrebrokenPieces::Support(pieces, 0.0f);
    // Fragment3, now part of Fragment0, still touches Fragment1's side; that adds no second pair,
    // because side contact holds nothing up.
    EXPECT_EQ(support.restsOn, (std::vector<int>{1, 0}));  // Fragment1 lies on Fragment0
    EXPECT_EQ(support.grounded, (std::vector<int>{0}));
    ASSERT_EQ(support.heights.size(), 2u);
    // Fragment0 with Fragment3 spans y 0 to 1.3, middle 0.65; Fragment1 with Fragment2 spans 1 to
    // 2.2, middle 1.6.
    EXPECT_NEAR(support.heights[0], 0.65f, 1e-6f);  // the middle of its box, merged piece included
    EXPECT_NEAR(support.heights[1], 1.6f, 1e-6f);
}

TEST(PrebrokenPiecesTest, PiecesThatFailTheirChecksAreNamed) {
    PrebrokenPiece open = Box("Fragment0", {0, 0, 0}, {1, 1, 1});
    {
        std::vector<uint32_t> triangles = open.mesh->Triangles(0);
        // Dropping one triangle leaves its three edges with one neighbour. Faces share no vertices
        // here, so edges have to be matched by position, or an intact box would count as open too.
        triangles.resize(triangles.size() - 3);
        open.mesh->SetTriangles(triangles, 0);
    }
    PrebrokenPiece insideOut = Box("Fragment0", {0, 0, 0}, {1, 1, 1});
    {
        std::vector<uint32_t> triangles = insideOut.mesh->Triangles(0);
        // Swapping two corners reverses the winding, which turns the unit box's signed volume from
        // 1 into -1.
        for (size_t i = 0; i < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]);
        insideOut.mesh->SetTriangles(triangles, 0);
    }
    struct Case {
        const char* name;
        std::vector<PrebrokenPiece> pieces;
        std::string problem;
    };
    // The open piece stands second in its list but is called Fragment0, so the message must use
    // the piece's name and not its index.
    const Case cases[] = {
        {"an open edge",
         {Box("Fragment1", {2, 0, 0}, {1, 1, 1}), open},
         "Fragment0 is not closed (3 open edges)"},
        {"wound inside out", {insideOut}, "Fragment0 encloses no volume (-1)"},
        {"too small and alone",
         {Box("Fragment0", {0, 0, 0}, {1, 1, 1}),
          Box("Fragment1", {3, 0, 0}, {0.2f, 0.2f, 0.2f}, true)},
         "Fragment1 is too small or too flat for a collider (8 vertices) and touches no other "
         "fragment to be merged into, so no blast could free it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PrebrokenPiece> pieces = c.pieces;
        std::vector<std::string> notes;
        try {
            PrebrokenPieces::Settle(pieces, notes);
            ADD_FAILURE() << "no error";
        } catch (const PrebrokenPieceError& error) {
            EXPECT_EQ(std::string(error.what()), c.problem);
        }
    }
}

}  // namespace

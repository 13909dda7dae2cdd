#include "fracture/geometry/fragment_contacts.h"

#include <gtest/gtest.h>

#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"

namespace {

/// A box of the given size whose lowest corner is at `min`.
MeshData BoxAt(glm::vec3 min, glm::vec3 size) {
    MeshData box = PrimitiveMeshes::SeparateFaceBox();
    for (glm::vec3& p : box.positions) p = min + (p + glm::vec3(0.5f)) * size;
    box.RecalculateBounds();
    return box;
}

TEST(FragmentContactsTest, FacingTrianglesOverlapByTheirSharedArea) {
    struct Case {
        const char* name;
        glm::vec3 offset;  // of the second triangle, which faces down onto the first
        float expectedArea;
    };
    // The first triangle faces up (its normal is +y); the second is the same
    // right triangle wound the other way, moved by `offset`.
    const glm::vec3 up[3] = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}};
    const Case cases[] = {
        {"on top of each other", {0, 0, 0}, 2.0f},
        {"2 cm above", {0, 0.02f, 0}, 2.0f},
        {"5 cm above: too far", {0, 0.05f, 0}, 0.0f},
        {"half a leg aside", {1, 0, 0}, 0.5f},
        {"beside it", {2.5f, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 down[3] = {up[0] + c.offset, up[2] + c.offset, up[1] + c.offset};
        EXPECT_NEAR(FragmentContacts::FacingOverlap(up, down), c.expectedArea, 1e-5f);
    }
    // Faces looking the same way (or across) do not hold each other up.
    EXPECT_EQ(FragmentContacts::FacingOverlap(up, up), 0.0f);
    const glm::vec3 wall[3] = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    EXPECT_EQ(FragmentContacts::FacingOverlap(up, wall), 0.0f);
}

TEST(FragmentContactsTest, BoxesTouchWhereTheirFacesMeetOrStandOffALittle) {
    const std::vector<MeshData> pieces = {
        BoxAt({0, 0, 0}, {2, 1, 2}),  // 0: the floor slab
        BoxAt({0, 1, 0}, {1, 1, 1}),  // 1: on it, a 1 m² contact
        BoxAt({0, 1, 1.02f},
              {1, 1, 1}),  // 2: on it too, 2 cm off box 1 (a window box off its wall)
        BoxAt({1.5f, 1, 1.5f}, {1, 1, 1}),    // 3: a 0.25 m² corner on the slab
        BoxAt({1.99f, 1, -0.9f}, {1, 1, 1}),  // 4: grazes the slab's corner (1 × 10 cm)
        BoxAt({5, 0, 0}, {1, 1, 1}),          // 5: apart
    };
    const auto contacts = FragmentContacts::Find(pieces);
    // (a, b, area, a lying on b, b lying on a), areas in cm²
    std::vector<std::tuple<int, int, int, int, int>> found;
    auto cm2 = [](float area) { return int(area * 1e4f + 0.5f); };
    for (const FragmentContact& c : contacts)
        found.emplace_back(c.a, c.b, cm2(c.area), cm2(c.aOnB), cm2(c.bOnA));
    const std::vector<std::tuple<int, int, int, int, int>> expected = {
        {0, 1, 10000, 0, 10000},
        {0, 2, 9800, 0, 9800},
        {0, 3, 2500, 0, 2500},
        {1, 2, 10000, 0, 0}};  // side by side: neither lies on the other
    EXPECT_EQ(found, expected);

    const std::vector<float> ground = FragmentContacts::GroundArea(pieces, 0.0f);
    ASSERT_EQ(ground.size(), pieces.size());
    EXPECT_NEAR(ground[0], 4.0f, 1e-5f);
    EXPECT_NEAR(ground[5], 1.0f, 1e-5f);
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(ground[size_t(i)], 0.0f) << i;
}

TEST(FragmentContactsTest, TheTwoSidesOfEveryCutOfAFractureMeet) {
    // Every cap face of a fractured box lies against another piece, so the
    // contacts' areas add up to half the pieces' cap area, and the pieces are
    // all joined to each other through them.
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SeededRandom random(seed);
        FractureCutOptions options;
        options.fragmentCount = 12;
        std::vector<MeshData> pieces;
        double capArea = 0.0;
        for (const FragmentData& piece : Fragmenter::Fracture(
                 PrimitiveMeshes::SeparateFaceBox(), options, random.AsRandomRange(), true)) {
            pieces.push_back(piece.ToMesh());
            const MeshData& mesh = pieces.back();
            const std::vector<uint32_t>& caps = mesh.submeshes[1];
            for (size_t i = 0; i + 2 < caps.size(); i += 3) {
                const glm::vec3 a = mesh.positions[caps[i]], b = mesh.positions[caps[i + 1]],
                                c = mesh.positions[caps[i + 2]];
                capArea += 0.5 * glm::length(glm::cross(b - a, c - a));
            }
        }
        FragmentContactOptions options0;
        options0.minimumArea = 0.0f;
        const auto contacts = FragmentContacts::Find(pieces, options0);
        double touching = 0.0;
        std::vector<int> group(pieces.size());
        for (size_t i = 0; i < group.size(); ++i) group[i] = int(i);
        auto find = [&](int i) {
            while (group[size_t(i)] != i) i = group[size_t(i)];
            return i;
        };
        for (const FragmentContact& c : contacts) {
            touching += c.area;
            group[size_t(find(c.a))] = find(c.b);
        }
        EXPECT_NEAR(touching, capArea / 2.0, capArea * 1e-4);
        for (size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(find(int(i)), find(0)) << i;
    }
}

}  // namespace

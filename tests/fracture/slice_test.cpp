/*
 * Cuts an object with Slice::ComputeSlice and inspects the pieces, without any tool or input.
 * Sliceable builds a turned log above the origin with a completion counter attached, and Pieces
 * lists what lies under the slice's fragmentRoot. The tests cover the side each piece falls on,
 * repeated cutting up to a limit, and a source without a mesh.
 */
#include "fracture/slice.h"

#include <gtest/gtest.h>

#include "fracture/geometry/primitive_meshes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;

class SliceTest : public fracturetest::FractureTest {
protected:
    Slice& Sliceable() {
        GameObject& object = MeshObject("Log", PrimitiveMeshes::SeparateFaceBox(), nullptr, 2.0f);
        object.transform().SetPosition(Vector3(0, 5, 0));
        // The quarter turn about z points the log's local y axis along world -x. A plane passed on
        // in world space without conversion would therefore cut in the wrong place.
        object.transform().SetEulerAngles(Vector3(0, 0, 90));
        object.AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* slice = object.AddComponent<Slice>();
        slice->callbackOptions->onCompleted.AddListener([this] { ++completed; });
        return *slice;
    }
    // The root is null until a cut has succeeded, and an uncut object then gives an empty list.
    static std::vector<GameObject*> Pieces(const Slice& slice) {
        const GameObject* root = slice.fragmentRoot.Get();
        return root ? Children(*root) : std::vector<GameObject*>{};
    }
    int completed = 0;
};

TEST_F(SliceTest, CutsByAPlaneInTheWorld) {
    Slice& slice = Sliceable();
    // World x = 0.2 is local y = -0.2 of the turned log.
    slice.ComputeSlice(Vector3(1, 0, 0), Vector3(0.2f, 5, 0));
    EXPECT_FALSE(slice.gameObject().ActiveSelf());
    EXPECT_EQ(completed, 1);
    ASSERT_NE(slice.fragmentRoot.Get(), nullptr);
    EXPECT_EQ(slice.fragmentRoot->Name(), "LogSlices");
    const auto pieces = Pieces(slice);
    ASSERT_EQ(Names(pieces), NumberedNames(2));
    for (size_t side = 0; side < 2; ++side) {
        const Matrix4& toWorld = pieces[side]->transform().LocalToWorldMatrix();
        for (const Vertex& vertex : pieces[side]->GetComponent<MeshFilter>()->mesh->Vertices()) {
            const float x = (toWorld * Vector4(vertex.position, 1.0f)).x;
            // The top half lies along the normal.
            EXPECT_TRUE(side == 0 ? x >= 0.2f - 1e-5f : x <= 0.2f + 1e-5f) << x;
        }
        const auto colliders = pieces[side]->GetComponents<MeshCollider>();
        ASSERT_EQ(colliders.size(), 2u);
        EXPECT_TRUE(colliders[0]->IsTrigger());  // the source's flag, on the template's collider
        EXPECT_NE(colliders[1]->SharedMesh(), nullptr);
        // Both pieces keep the source's full mass of 2; it isn't shared out between them.
        EXPECT_EQ(pieces[side]->GetComponent<Rigidbody>()->Mass(), 2.0f);
    }
}

TEST_F(SliceTest, PiecesCutAgainUpToTheLimit) {
    Slice& slice = Sliceable();
    slice.sliceOptions->enableReslicing = true;
    slice.sliceOptions->maxResliceCount = 1;
    slice.ComputeSlice(Vector3(1, 0, 0), Vector3(0, 5, 0));
    const auto halves = Pieces(slice);
    ASSERT_EQ(halves.size(), 2u);
    auto* again = halves[0]->GetComponent<Slice>();
    ASSERT_NE(again, nullptr);
    // The count goes from 0 to 1 with the first cut, which equals maxResliceCount. This half may
    // still be cut, but the pieces made from it get no Slice component.
    EXPECT_EQ(again->currentSliceCount, 1);
    EXPECT_EQ(again->sliceOptions, slice.sliceOptions);
    EXPECT_EQ(again->callbackOptions, slice.callbackOptions);
    again->ComputeSlice(Vector3(0, 1, 0), Vector3(0, 5, 0));
    const auto all = Pieces(slice);
    // The second cut puts its pieces under the same root, where the half they came from remains: 2
    // + 2 = 4, with the new ones at indices 2 and 3. The shared callback options let the one
    // listener count both cuts.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]->GetComponent<Slice>(), nullptr);
    EXPECT_EQ(all[3]->GetComponent<Slice>(), nullptr);
    EXPECT_EQ(completed, 2);
}

TEST_F(SliceTest, NothingIsCutWithoutAMesh) {
    Slice& slice = Sliceable();
    // The mesh is removed after the setup, so the rest of the object is complete and the missing
    // mesh alone stops the cut. The source has to stay active, since nothing would replace it.
    slice.GetComponent<MeshFilter>()->mesh = nullptr;
    slice.ComputeSlice(Vector3(1, 0, 0), Vector3(0, 5, 0));
    EXPECT_EQ(slice.fragmentRoot.Get(), nullptr);
    EXPECT_TRUE(slice.gameObject().ActiveSelf());
}

}  // namespace

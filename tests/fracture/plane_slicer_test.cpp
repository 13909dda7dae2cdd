/*
 * Drives a PlaneSlicer through a headless engine and reads what it leaves behind in transforms,
 * materials and the Slice component of the objects it meets. Key tests go through Frame, which
 * opens an input frame, sends a key and runs one engine frame. The highlight test calls the
 * trigger handlers directly, so it needs neither a frame nor a physics contact.
 */
#include "fracture/plane_slicer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "fracture/geometry/primitive_meshes.h"
#include "fracture/slice.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/box_collider.h"
#include "platform/time.h"
#include "tests/fracture/fracture_test_support.h"

namespace {

using namespace engine;

class PlaneSlicerTest : public fracturetest::FractureTest {
protected:
    /// The tool: a thin 4 × 0.02 × 4 box at `position`, facing +z.
    PlaneSlicer& Tool(const Vector3& position) {
        GameObject& object =
            MeshObject("Slicer", PrimitiveMeshes::SeparateFaceBox(), nullptr, 0.0f);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(Vector3(4.0f, 0.02f, 4.0f));
        return *object.AddComponent<PlaneSlicer>();
    }
    MaterialPtr Named(const std::string& name) {
        auto material = std::make_shared<engine::Material>();
        material->name = name;
        return material;
    }
    // BeginFrame comes before KeyDown so that the press belongs to the frame run on the last line.
    // With `pressed` false no event is sent, and a key from an earlier call stays down until
    // KeyUp.
    void Frame(KeyCode held, bool pressed) {
        Engine().Input().BeginFrame();
        if (pressed) Engine().Input().KeyDown(held);
        Engine().Frame(Time::kHeadlessFrameTime);
    }
};

TEST_F(PlaneSlicerTest, QAndETurnTheToolAboutItsForwardAxis) {
    PlaneSlicer& tool = Tool(Vec3::zero);
    tool.RotationSensitivity = 2.0f;
    Frame(KeyCode::Q, true);
    Frame(KeyCode::Q, false);  // still held
    Frame(KeyCode::Q, false);
    // The turn is counted per frame: three frames with Q down at a sensitivity of 2 give 3 × 2 = 6
    // degrees. One frame of E then takes 2 back, leaving 4.
    EXPECT_NEAR(tool.transform().LocalEulerAngles().z, 6.0f, 1e-3f);
    Engine().Input().KeyUp(KeyCode::Q);
    Frame(KeyCode::E, true);
    EXPECT_NEAR(tool.transform().LocalEulerAngles().z, 4.0f, 1e-3f);
}

TEST_F(PlaneSlicerTest, ShiftCutsWhatTheToolSweepsThrough) {
    // Four units deep and centred on z = -2, the tool spans z = -4 to 0 and so overlaps the near
    // half of the crate at the origin. The far box, at z = 9, is well clear of it.
    PlaneSlicer& tool = Tool(Vector3(0, 0, -2));
    GameObject& target = MeshObject("Crate", PrimitiveMeshes::SeparateFaceBox(), nullptr, 0.0f);
    target.AddComponent<BoxCollider>();
    target.GetComponent<MeshRenderer>()->materials = {Named("Wood")};
    auto* slice = target.AddComponent<Slice>();
    GameObject& far = MeshObject("Far", PrimitiveMeshes::SeparateFaceBox(), nullptr, 0.0f);
    far.transform().SetPosition(Vector3(0, 0, 9));
    far.AddComponent<BoxCollider>();
    auto* farSlice = far.AddComponent<Slice>();
    StepFrames(1);  // queries see colliders from the next step on

    Frame(KeyCode::LeftShift, true);
    ASSERT_NE(slice->fragmentRoot.Get(), nullptr);
    EXPECT_EQ(slice->fragmentRoot->transform().ChildCount(), 2);
    EXPECT_TRUE(
        std::isinf(target.GetComponent<MeshRenderer>()->material()->GetVector("CutPlaneOrigin").x));
    EXPECT_EQ(farSlice->fragmentRoot.Get(), nullptr);  // beyond the sweep
    EXPECT_TRUE(tool.gameObject().ActiveSelf());
}

TEST_F(PlaneSlicerTest, HighlightMaterialsShowThePlaneWhileTouching) {
    PlaneSlicer& tool = Tool(Vector3(1, 2, 3));
    GameObject& shown = MeshObject("Shown", PrimitiveMeshes::SeparateFaceBox(), nullptr, 0.0f);
    shown.GetComponent<MeshRenderer>()->materials = {Named("HighlightSliceBlue")};
    GameObject& plain = MeshObject("Plain", PrimitiveMeshes::SeparateFaceBox(), nullptr, 0.0f);
    plain.GetComponent<MeshRenderer>()->materials = {Named("Stone")};
    Collider& shownCollider = *shown.AddComponent<BoxCollider>();
    Collider& plainCollider = *plain.AddComponent<BoxCollider>();

    tool.OnTriggerStay(shownCollider);
    tool.OnTriggerStay(plainCollider);
    // This reference is kept across OnTriggerExit, so the last checks also show that the exit
    // changes the same material instance.
    const Material& highlight = *shown.GetComponent<MeshRenderer>()->material();
    EXPECT_EQ(highlight.GetVector("CutPlaneNormal"), Vector4(0, 1, 0, 0));
    EXPECT_EQ(highlight.GetVector("CutPlaneOrigin"), Vector4(1, 2, 3, 0));
    EXPECT_FALSE(plain.GetComponent<MeshRenderer>()->material()->HasProperty("CutPlaneOrigin"));
    tool.OnTriggerExit(shownCollider);
    EXPECT_TRUE(std::isinf(highlight.GetVector("CutPlaneOrigin").x));
    EXPECT_EQ(highlight.GetVector("CutPlaneOrigin").w, 0.0f);
}

}  // namespace

// The renderer on a real (offscreen) GL ES 3 context, probed coarsely: sky
// above, ground below, shadow, outline, textures, blending, batching figures
// and a rebuilt context.

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain_renderer.h"
#include "platform/scene.h"
#include "tests/platform/render_test_support.h"

namespace {

using namespace engine;
using rendertest::Frame;
using rendertest::Luma;

// Returns a new material on every call, so two calls with equal arguments share a look but not an
// object. With lit false the sun has no part in the colour, which lets tests expect exact values.
MaterialPtr Flat(const Color& color, bool lit = true) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->lit = lit;
    return material;
}

// Builds the stage for the pixel tests: a camera 12 units back and 4 up, one sun and settings
// without fog. Tests add objects, render, and probe the frame where OnScreen says a world point
// lands.
class RenderSceneTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // before the scene is built.
        if (IsSkipped()) return;
        GameObject& eye = Scene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 4.0f, -12.0f});
        // Looking from height 4 to height 1 over 12 units tilts the camera about 14° down, which
        // puts the horizon above the middle of the frame.
        eye.transform().LookAt(Vector3(0.0f, 1.0f, 0.0f));
        camera = eye.AddComponent<Camera>();
        GameObject& sun = Scene().CreateObject("Sun");
        sun.transform().SetEulerAngles({50.0f, 90.0f, 0.0f});  // light travels toward +x and down
        sun.AddComponent<Light>()->shadowStrength = 0.8f;
        RenderSettings* settings = Scene().CreateObject("Settings").AddComponent<RenderSettings>();
        // Fog would mix another colour into the surfaces and upset the colour checks.
        settings->fog = false;
    }

    // Adds an object with one mesh and one material. Both are shared pointers, so a caller that
    // keeps its own copy can change the mesh after it has been drawn, or give one mesh to many
    // objects.
    GameObject& AddMesh(const char* name, MeshPtr mesh, MaterialPtr material,
                        const Vector3& position, const Vector3& scale = Vector3(1.0f)) {
        GameObject& object = Scene().CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        object.AddComponent<MeshFilter>()->mesh = std::move(mesh);
        object.AddComponent<MeshRenderer>()->materials = {std::move(material)};
        return object;
    }
    GameObject& AddGround() {
        // The unit box is scaled to a thickness of 1 and centred at y = -0.5, so its top is
        // exactly at y = 0, the height the ground probes use.
        return AddMesh("Ground", CreatePrimitiveMesh(PrimitiveShape::Box),
                       Flat(Colors::FromBytes(90, 170, 70)), {0.0f, -0.5f, 0.0f},
                       {80.0f, 1.0f, 80.0f});
    }
    /// Where a world point lands in the frame, as fractions from the bottom-left.
    Vector2 OnScreen(const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        // Dividing by size minus one maps the first pixel to 0 and the last to 1. The depth is
        // dropped, so the result means something only for points in front of the camera.
        return {p.x / float(kWidth - 1), p.y / float(kHeight - 1)};
    }

    // Stays null when the test is skipped. OnScreen reads it without a check.
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, SkyAboveGroundBelow) {
    AddGround();
    const Frame frame = Render();
    const Color sky = frame.At(0.5f, 0.95f);
    const Color ground = frame.At(0.5f, 0.05f);
    // Channels are compared with each other and not with fixed values, so changes in lighting or
    // sky shades don't break the test.
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky should be blue";
    EXPECT_GT(ground.g, ground.r + 0.05f) << "ground should be green";
    EXPECT_GT(ground.g, ground.b + 0.05f);
}

TEST_F(RenderSceneTest, APillarShadowsTheGroundOnTheFarSideFromTheSun) {
    AddGround();
    AddMesh("Pillar", CreatePrimitiveMesh(PrimitiveShape::Box), Flat(Colors::white),
            {0.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    const Frame frame = Render();
    // The sun is 50° high, so the top of the 4-unit pillar throws its shadow 4 / tan 50° = 3.36
    // units. It covers x from 0.5 to about 3.9, and x = 2 is well inside. The lit probe mirrors it
    // at x = -2, equally far from the camera.
    const Vector2 shadowed = OnScreen({2.0f, 0.0f, 0.0f});
    const Vector2 lit = OnScreen({-2.0f, 0.0f, 0.0f});
    const float shadowLuma = Luma(frame.At(shadowed.x, shadowed.y, 1));
    const float litLuma = Luma(frame.At(lit.x, lit.y, 1));
    EXPECT_LT(shadowLuma, litLuma * 0.8f) << "shadow " << shadowLuma << " lit " << litLuma;
    // Without casting there is no shadow.
    for (MeshRenderer* renderer : Scene().FindObjectsOfType<MeshRenderer>())
        renderer->castShadows = false;
    const Frame unshadowed = Render();
    // The pillar is still there; only casting is off. The probe must now match the brightness
    // measured on the lit side of the first frame.
    EXPECT_NEAR(Luma(unshadowed.At(shadowed.x, shadowed.y, 1)), litLuma, 0.04f);
}

TEST_F(RenderSceneTest, OutlineDrawsARimAroundTheObjectOnlyWhileEnabled) {
    GameObject& ball =
        AddMesh("Ball", CreatePrimitiveMesh(PrimitiveShape::Sphere, {8, 2}),
                Flat(Colors::FromBytes(200, 60, 40)), {0.0f, 5.0f, 0.0f}, Vector3(3.0f));
    Outline* outline = ball.AddComponent<Outline>();
    outline->color = Colors::FromBytes(255, 0, 255);
    outline->width = 70.0f;  // about 7 pixels on this 200-pixel-high frame
    const Vector3 centre = camera->WorldToScreenPoint({0.0f, 5.0f, 0.0f});
    // The ball has diameter 3, hence the offset of 1.5. Moving along the camera's right vector
    // keeps the depth the same, so the distance on screen is the ball's radius in pixels.
    const Vector3 side =
        camera->WorldToScreenPoint(Vector3(0.0f, 5.0f, 0.0f) + camera->transform().Right() * 1.5f);
    const float radius = glm::length(Vector2(side) - Vector2(centre));
    // Three pixels past the silhouette lies inside the rim of about 7 pixels but clear of the
    // ball.
    const int rimX = int(centre.x + radius + 3.0f), rimY = int(centre.y);

    Frame frame = Render();
    const Color rim = frame.Patch(rimX, rimY, 1);
    EXPECT_GT(rim.r, 0.85f);
    EXPECT_LT(rim.g, 0.2f);
    EXPECT_GT(rim.b, 0.85f);
    const Color body = frame.Patch(int(centre.x), int(centre.y), 1);
    // The outline is magenta with full blue, so low blue at the centre shows that the rim colour
    // does not cover the ball.
    EXPECT_LT(body.b, 0.5f) << "the object itself keeps its colour";

    outline->SetEnabled(false);
    // The same pixel is probed again, so the only difference between the two frames is the
    // outline.
    frame = Render();
    const Color sky = frame.Patch(rimX, rimY, 1);
    EXPECT_LT(sky.r, 0.8f) << "no rim while the outline is off";
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(RenderSceneTest, UnlitTexturedSurfaceShowsTheTextureTimesTheColour) {
    auto material = Flat(Colors::white, false);
    // Starts as four black pixels of four bytes each. SetPixels then replaces them, so blue on
    // screen shows that the new contents are drawn.
    material->mainTexture = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> blue;
    for (int i = 0; i < 4; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    material->mainTexture->SetPixels(2, 2, blue);
    // The product with the blue texture is (0 × 1, 0 × 1, 1 × 0.5), which gives the expected (0,
    // 0, 0.5).
    material->color = Color(1.0f, 1.0f, 0.5f, 1.0f);
    AddMesh("Card", CreatePrimitiveMesh(PrimitiveShape::Box), material, {0.0f, 1.0f, 0.0f},
            Vector3(4.0f));
    // The box is 4 wide and centred at z = 0, so the face towards the camera is at z = -2.
    const Vector2 at = OnScreen({0.0f, 1.0f, -2.0f});
    const Color seen = Render().At(at.x, at.y, 1);
    EXPECT_NEAR(seen.r, 0.0f, 0.02f);
    EXPECT_NEAR(seen.g, 0.0f, 0.02f);
    EXPECT_NEAR(seen.b, 0.5f, 0.03f);
}

TEST_F(RenderSceneTest, TransparentSurfaceBlendsOverWhatIsBehind) {
    // Larger than the glass and behind it, so the probe sees white through the glass and not sky.
    AddMesh("Back", CreatePrimitiveMesh(PrimitiveShape::Box), Flat(Colors::white, false),
            {0.0f, 1.0f, 3.0f}, {6.0f, 6.0f, 0.5f});
    auto glass = Flat(Color(1.0f, 0.0f, 0.0f, 0.5f), false);
    glass->renderMode = RenderMode::Transparent;
    AddMesh("Glass", CreatePrimitiveMesh(PrimitiveShape::Box), glass, {0.0f, 1.0f, 0.0f},
            {2.0f, 2.0f, 0.2f});
    const Vector2 at = OnScreen({0.0f, 1.0f, -0.1f});
    const Color seen = Render().At(at.x, at.y, 1);
    // Half red over white gives 0.5 × 1 + 0.5 × 1 = 1 for red, and 0.5 × 0 + 0.5 × 1 = 0.5 for
    // green and blue.
    EXPECT_NEAR(seen.r, 1.0f, 0.03f);
    EXPECT_NEAR(seen.g, 0.5f, 0.04f);
    EXPECT_NEAR(seen.b, 0.5f, 0.04f);
}

// Renders one particle three times at the same pixel, changing first its depth pull and then the
// wall's distance.
TEST_F(RenderSceneTest, AParticlePulledTowardTheCameraShowsOverWhatStandsJustInFrontOnly) {
    GameObject& wall = AddMesh("Wall", CreatePrimitiveMesh(PrimitiveShape::Box),
                               Flat(Colors::black, false), {0.0f, 1.0f, -3.0f},
                               {4.0f, 4.0f, 0.5f});
    ParticleSystem& mark = *Scene().CreateObject("Mark").AddComponent<ParticleSystem>();
    mark.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // No automatic emission, no speed and no radius: the single particle from Emit stays at the
    // emitter's position, where the probe looks. Its lifetime of 10 seconds keeps it alive through
    // the test.
    mark.rateOverTime = 0.0f;
    mark.startSpeed = {0.0f, 0.0f};
    mark.radius = 0.0f;
    mark.startSize = {1.5f, 1.5f};
    mark.startLifetime = {10.0f, 10.0f};
    mark.startColor = {Color(1.0f, 0.8f, 0.1f, 1.0f), Color(1.0f, 0.8f, 0.1f, 1.0f)};
    mark.blendMode = BlendMode::Additive;
    mark.Emit(1);
    const Vector2 at = OnScreen({0.0f, 1.0f, 0.0f});
    EXPECT_LT(Luma(Render().At(at.x, at.y, 1)), 0.05f) << "hidden behind the wall 3 m in front";
    // A pull of 5 exceeds the 3 units to the wall, so the particle passes the depth test there,
    // but it falls short of the 7 units used below.
    mark.depthPull = 5.0f;
    const Color seen = Render().At(at.x, at.y, 1);
    EXPECT_GT(seen.r, 0.5f) << "shown over the wall";
    EXPECT_GT(seen.g, 0.4f);
    // The line of sight from the camera at height 4 passes z = -7 at y = 2.75, still below the
    // wall's top at 3, so the moved wall does cover the probe.
    wall.transform().SetPosition({0.0f, 1.0f, -7.0f});
    EXPECT_LT(Luma(Render().At(at.x, at.y, 1)), 0.05f) << "hidden behind a wall 7 m in front";
}

TEST_F(RenderSceneTest, AChangedMeshIsUploadedAgain) {
    auto material = Flat(Colors::white, false);
    // Without this the colours set on the mesh would not show. The material is white, so they
    // appear unchanged.
    material->vertexColor = true;
    MeshPtr mesh = CreatePrimitiveMesh(PrimitiveShape::Box);
    mesh->SetColors(std::vector<Color>(mesh->Vertices().size(), Colors::red));
    AddMesh("Box", mesh, material, {0.0f, 1.0f, 0.0f}, Vector3(4.0f));
    const Vector2 at = OnScreen({0.0f, 1.0f, -2.0f});
    // Drawing once before the change matters: it puts the red version on the GPU, so the second
    // frame can turn green only through a new upload.
    EXPECT_GT(Render().At(at.x, at.y).r, 0.9f);
    mesh->SetColors(std::vector<Color>(mesh->Vertices().size(), Colors::green));
    const Color after = Render().At(at.x, at.y);
    EXPECT_LT(after.r, 0.1f);
    EXPECT_GT(after.g, 0.9f);
}

TEST_F(RenderSceneTest, OffScreenObjectsAreCulled) {
    // The three objects differ only in position. No ground is added, because it would count as a
    // visible renderer.
    AddMesh("Seen", CreatePrimitiveMesh(PrimitiveShape::Box), Flat(Colors::white),
            {0.0f, 1.0f, 0.0f});
    AddMesh("Behind", CreatePrimitiveMesh(PrimitiveShape::Box), Flat(Colors::white),
            {0.0f, 1.0f, -30.0f});
    AddMesh("FarLeft", CreatePrimitiveMesh(PrimitiveShape::Box), Flat(Colors::white),
            {-60.0f, 1.0f, 0.0f});
    // The pixels are not needed; rendering fills in the figures read next.
    Render();
    EXPECT_EQ(Renderer().Stats().visibleRenderers, 1);
}

TEST_F(RenderSceneTest, RepeatedMeshesAreInstancedAndSmallSinglesMerged) {
    AddGround();
    // 600 dots of one mesh, each with its own material copy of one look.
    MeshPtr dot = CreatePrimitiveMesh(PrimitiveShape::Sphere, {8, 1});
    auto yellow = Flat(Colors::yellow, false);
    for (int i = 0; i < 600; ++i) {
        // Each dot gets a separate copy of the material, so grouping has to go by what the
        // material holds and not by its address. The grid of 30 columns and 20 rows spans x from
        // -3 to 2.8 and y from 0.5 to 4.3, all in view.
        AddMesh("Dot", dot, std::make_shared<Material>(*yellow),
                {float(i % 30) * 0.2f - 3.0f, 0.5f + float(i / 30) * 0.2f, 0.0f}, Vector3(0.15f));
    }
    Render();
    // Kept in a local because the next Render replaces the figures, and the second half compares
    // against this count.
    const int instancedCalls = Renderer().Stats().drawCalls;
    // 600 dots plus the ground.
    EXPECT_EQ(Renderer().Stats().visibleRenderers, 601);
    EXPECT_GE(Renderer().Stats().instancedDraws, 1);
    // One call per object would make 601, so a limit of 6 leaves no room for dots drawn singly.
    EXPECT_LE(instancedCalls, 6);

    // 200 fragments, each its own small mesh: merged per material.
    for (int i = 0; i < 200; ++i) {
        // A new mesh for each fragment means there is no shared mesh to instance, which leaves
        // merging as the way to save calls. All 200 may add at most three calls.
        AddMesh("Fragment", CreatePrimitiveMesh(PrimitiveShape::Box),
                Flat(Colors::FromBytes(180, 160, 140)),
                {float(i % 20) * 0.3f - 3.0f, 4.0f + float(i / 20) * 0.3f, 2.0f}, Vector3(0.2f));
    }
    Render();
    EXPECT_GE(Renderer().Stats().mergedDraws, 1);
    EXPECT_LE(Renderer().Stats().drawCalls, instancedCalls + 3);
}

TEST_F(RenderSceneTest, TerrainShowsItsHeightsInTheirColours) {
    GameObject& ground = Scene().CreateObject("Terrain");
    ground.transform().SetPosition({-20.0f, 0.0f, -8.0f});
    Terrain* terrain = ground.AddComponent<Terrain>();
    terrain->SetSize({40.0f, 2.0f, 40.0f});
    // 5 × 5 samples make 4 × 4 cells. Two triangles with their own vertices per cell give the 4 ×
    // 4 × 6 = 96 vertices checked below.
    terrain->SetHeights(5, std::vector<float>(25, 0.0f));
    TerrainRenderer* renderer = ground.AddComponent<TerrainRenderer>();
    renderer->heightColors = {{0.0f, Colors::FromBytes(200, 40, 40)},
                              {1.0f, Colors::FromBytes(40, 40, 200)}};
    // Random shading would blur the comparison between the two height colours.
    renderer->colorVariation = 0.0f;
    const Vector2 at = OnScreen({0.0f, 0.0f, 0.0f});
    const Color low = Render().At(at.x, at.y);
    EXPECT_GT(low.r, low.b + 0.2f);
    // Checked after the first Render, when the terrain has been drawn and its mesh must exist.
    ASSERT_TRUE(renderer->CurrentMesh());
    EXPECT_EQ(renderer->CurrentMesh()->Vertices().size(), 4u * 4u * 6u)
        << "two faceted triangles per cell";

    // Heights are fractions of the size's y, so 1.0 raises the whole ground to y = 2. The sample
    // count stays the same, so the renderer can't rely on a changed size to notice the update.
    terrain->SetHeights(5, std::vector<float>(25, 1.0f));
    // The probe moves up with the surface; the pixel of the old point would now show another part
    // of the ground.
    const Vector2 raised = OnScreen({0.0f, 2.0f, 0.0f});
    const Color high = Render().At(raised.x, raised.y);
    EXPECT_GT(high.b, high.r + 0.2f) << "the mesh follows the new heights";
}

TEST_F(RenderSceneTest, FrameSurvivesALostContext) {
    AddGround();
    AddMesh("Pillar", CreatePrimitiveMesh(PrimitiveShape::Box),
            Flat(Colors::FromBytes(220, 90, 60)), {0.0f, 2.0f, 0.0f}, {1.0f, 4.0f, 1.0f});
    const Vector2 pillar = OnScreen({0.0f, 2.0f, -0.5f});
    // Taken before the context goes, as the reference for the rebuilt frame. It also makes the
    // renderer create its GL objects, so there is something to lose.
    const Color before = Render().At(pillar.x, pillar.y);
    std::string error;
    ASSERT_TRUE(Window().RecreateContext(&error)) << error;
    // Called once the new context exists. GL objects of the old context can't be used in it, so
    // the renderer must drop its handles and upload everything again.
    Renderer().OnContextLost();
    const Color after = Render().At(pillar.x, pillar.y);
    EXPECT_NEAR(after.r, before.r, 0.02f);
    EXPECT_NEAR(after.g, before.g, 0.02f);
    EXPECT_NEAR(after.b, before.b, 0.02f);
    // Two frames that were both black would pass the comparisons above; this check requires the
    // pillar's own reddish colour.
    EXPECT_GT(after.r, after.b + 0.2f);
}

TEST_F(RenderSceneTest, WithoutACameraTheFrameIsTheHorizonColour) {
    Destroy(&camera->gameObject());
    // Gives the destruction a frame to take effect before rendering. After this the fixture's
    // camera pointer must not be used, and neither must OnScreen, which reads it.
    StepFrames(1);
    const Color seen = Render().At(0.5f, 0.5f);
    const Color horizon = RenderSettings::Current().skyHorizonColor;
    // With no view to draw, even the centre of the frame shows the plain horizon colour from the
    // current settings.
    EXPECT_NEAR(seen.r, horizon.r, 0.02f);
    EXPECT_NEAR(seen.b, horizon.b, 0.02f);
    EXPECT_FALSE(Renderer().View().hasCamera);
}

}  // namespace

/*
 * Checks the pixels that canvas elements and world sprites produce, and how their geometry is
 * batched. The fixture puts a black, screen-filling backdrop under everything, so a pixel no other
 * element covers has a known colour. RenderFrame draws the scene offscreen, saves it as an image
 * and loads it again; ExpectColor then samples that image, so it may only be called after
 * RenderFrame has returned true. The batching test builds the meshes directly and needs no
 * graphics context.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_render.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// At this size the canvas scale is 540 / 1080 = 0.5, so positions and sizes given in canvas units
// are halved to get the pixels sampled below.
constexpr int kWidth = 540;  // canvas units are two pixels each
constexpr int kHeight = 960;

class UiRenderTest : public testsupport::EngineTest {
protected:
    UiRenderTest() {
        GameObject& root = Scene().CreateObject("Canvas");
        canvas = root.AddComponent<Canvas>();
        // Added first, so it is the canvas's first child and later elements are drawn over it.
        Image* backdrop = AddImage("Backdrop", {0, 0}, {0, 0}, Colors::black);
        // With the anchors on opposite corners, the zero size means no inset: the backdrop fills
        // the canvas.
        backdrop->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    }

    Image* AddImage(const char* name, Vector2 position, Vector2 size, Color color) {
        GameObject& object = Scene().CreateObject(name, &canvas->transform());
        auto* rt = object.AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        Image* image = object.AddComponent<Image>();
        image->color = color;
        return image;
    }

    /// Renders one frame offscreen and reads it back; false when there is no GL here.
    bool RenderFrame() {
        HostOptions options;
        options.width = kWidth;
        options.height = kHeight;
        // Without multisampling, pixels close to an edge aren't averaged with their neighbours,
        // which the samples a few pixels from the edges rely on.
        options.msaaSamples = 0;
        std::string error;
        std::unique_ptr<Host> host = CreateOffscreenHost(options, &error);
        if (!host) {
            // Kept for the caller, which shows it as the reason when it skips the test.
            skipReason = error;
            return false;
        }
        host->Render(Scene());
        // Written to the test's temporary folder.
        const auto file = Temp().Path() / "frame.png";
        if (!host->SaveScreenshot(file)) return false;
        frame = Texture::Load(file, &error);
        return frame != nullptr;
    }

    /// The colour at (x, y) pixels from the bottom-left corner, as 0–255 channels.
    glm::ivec3 Pixel(int x, int y) const {
        // The image counts its rows from the top and the tests from the bottom, so y = 0 reads row
        // 959.
        const Color c = frame->GetPixel(x, kHeight - 1 - y) * 255.0f;
        return glm::ivec3(glm::round(Vector3(c)));
    }
    void ExpectColor(int x, int y, glm::ivec3 expected) const {
        const glm::ivec3 actual = Pixel(x, y);
        const glm::ivec3 difference = glm::abs(actual - expected);
        // Allows 3 of 255 on each channel for rounding in drawing and saving; the largest of the
        // three differences decides.
        EXPECT_LE(std::max({difference.r, difference.g, difference.b}), 3)
            << "at (" << x << ", " << y << "): " << actual.r << " " << actual.g << " " << actual.b;
    }

    Canvas* canvas = nullptr;
    TexturePtr frame;
    std::string skipReason;
};

TEST_F(UiRenderTest, AnImageShowsItsColourWhereItsRectIs) {
    AddImage("Panel", {100, 0}, {400, 200}, Colors::FromBytes(230, 60, 40));  // (320, 480) px, 200 × 100
    Image* rounded = AddImage("Rounded", {0, -400}, {400, 200}, Colors::FromBytes(40, 200, 90));
    rounded->cornerRadius = 60;  // 30 pixels
    if (!RenderFrame()) GTEST_SKIP() << skipReason;

    ExpectColor(320, 480, {230, 60, 40});
    // The panel is centred at 270 + 50 = 320 and 480, so it spans 220 to 420 across and 430 to 530
    // up. The samples lie two or three pixels on either side of those edges.
    ExpectColor(222, 432, {230, 60, 40});  // just inside the corners
    ExpectColor(418, 528, {230, 60, 40});
    ExpectColor(217, 480, {0, 0, 0});  // just outside
    ExpectColor(320, 533, {0, 0, 0});

    // Rounded: the edges' middles are filled, the corners are cut off.
    ExpectColor(270, 280, {40, 200, 90});
    ExpectColor(172, 280, {40, 200, 90});
    // The rounded image spans 170 to 370 and 230 to 330. The circle of this corner has its centre
    // at (200, 260), and the sample is 28 pixels from it on both axes, about 39.6 in all and so
    // beyond the radius of 30.
    ExpectColor(172, 232, {0, 0, 0});
    ExpectColor(368, 328, {0, 0, 0});
}

TEST_F(UiRenderTest, ARadialFillOfAQuarterCoversOneQuadrant) {
    Image* ring = AddImage("Reload", {0, 0}, {400, 400}, Colors::FromBytes(250, 200, 40));  // 200 px square
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;  // from the top, clockwise
    // A quarter of 360° is 90°, which clockwise from the top is the top-right quadrant.
    ring->SetFillAmount(0.25f);
    if (!RenderFrame()) GTEST_SKIP() << skipReason;

    const int cx = 270, cy = 480;
    const glm::ivec3 gold{250, 200, 40}, black{0, 0, 0};
    ExpectColor(cx + 50, cy + 50, gold);  // top right
    ExpectColor(cx - 50, cy + 50, black);
    ExpectColor(cx - 50, cy - 50, black);
    ExpectColor(cx + 50, cy - 50, black);
    // Its edges are the vertical and horizontal lines through the centre.
    ExpectColor(cx + 3, cy + 95, gold);
    ExpectColor(cx - 3, cy + 95, black);
    ExpectColor(cx + 95, cy + 3, gold);
    ExpectColor(cx + 95, cy - 3, black);
    // About 137 pixels from the centre, while the square's sides are only 100 away: the fill is
    // cut by the square, not by a circle.
    ExpectColor(cx + 97, cy + 97, gold);  // out to the square's corner
}

TEST_F(UiRenderTest, TextAndWorldSpritesDraw) {
    GameObject& label = Scene().CreateObject("Label", &canvas->transform());
    label.AddComponent<RectTransform>()->sizeDelta = {600, 500};
    Text* text = label.AddComponent<Text>();
    text->text = "I";
    text->fontSize = 400;
    // Without a font the text has no width and there would be no stem to sample, so the test is
    // skipped before anything is rendered.
    if (!text->PreferredWidth()) GTEST_SKIP() << "no default font in the built content";

    GameObject& eye = Scene().CreateObject("Main Camera");
    // The tag marks this camera as the main one, the view the world sprite is drawn through.
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    GameObject& bar = Scene().CreateObject("Health bar");
    bar.transform().SetPosition({0, 3, 0});
    SpriteRenderer* sprite = bar.AddComponent<SpriteRenderer>();
    sprite->size = {2, 1};
    sprite->color = Colors::FromBytes(30, 90, 250);
    // The first child is the backdrop made by the fixture. The canvas is drawn over the world, so
    // its black would hide the sprite.
    canvas->transform().GetChild(0)->gameObject().SetActive(false);  // no backdrop over the world
    if (!RenderFrame()) GTEST_SKIP() << skipReason;

    // The label is centred on the screen and at this size the letter is large enough for its stem
    // to cover the middle pixel.
    ExpectColor(270, 480, {255, 255, 255});  // the stem of the I
    // 3 units up, 10 ahead, a 60° field of view: 480 × (1 + 3 / (10 tan 30°)) pixels up.
    ExpectColor(270, 729, {30, 90, 250});
}

TEST_F(UiRenderTest, ShapesAndLabelsOfACanvasShareOneDrawCall) {
    // The label comes between two shapes on purpose: if text and shapes needed different draw
    // state, the order would force the batch to be broken up.
    AddImage("Panel", {0, 0}, {400, 200}, Colors::white)->cornerRadius = 20;
    GameObject& label = Scene().CreateObject("Label", &canvas->transform());
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>()->text = "MISSION 3";
    AddImage("Bar", {0, 300}, {400, 40}, Colors::red);
    UiMesh world, screen;
    UiFrame frameInfo;
    frameInfo.width = kWidth;
    frameInfo.height = kHeight;
    BuildUserInterfaceMeshes(Scene(), frameInfo, world, screen);
    // The scene has no world sprites, so everything has to go into the screen mesh.
    EXPECT_TRUE(world.Empty());
    EXPECT_EQ(screen.Batches().size(), 1u);
    // The single batch must not come from missing geometry: 24 indices are at least four quads of
    // two triangles each.
    EXPECT_GE(screen.Indices().size(), 4u * 6);
}

}  // namespace

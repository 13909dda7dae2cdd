#include <string>

#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_mesh.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class UiTextTest : public testsupport::EngineTest {
protected:
    static void SetUpTestSuite() {
        std::string error;
        font = Font::Load(testsupport::ContentDir() / "resources/Fonts/LeagueSpartan-Bold.otf", &error);
        ASSERT_TRUE(font) << error;
    }
    static void TearDownTestSuite() { font.reset(); }

    static FontPtr font;
};
FontPtr UiTextTest::font;

TEST_F(UiTextTest, MeasuresKnownStrings) {
    // Advance widths read from the font's hmtx table (2000 units per em): the
    // digits are 531.85 per 100 units of font size, and the face has no pairs
    // to kern among them.
    EXPECT_NEAR(LayOutText(*font, "0123456789", 100, 0, 1).size.x, 531.85f, 0.01f);
    // "MISSION 12" advances to 509.8; the face kerns none of its pairs.
    const float mission = LayOutText(*font, "MISSION 12", 100, 0, 1).size.x;
    EXPECT_NEAR(mission, 509.8f, 0.01f);
    // Size scales every length; trailing spaces do not count.
    EXPECT_NEAR(LayOutText(*font, "MISSION 12  ", 40, 0, 1).size.x, mission * 0.4f, 1e-3f);
    EXPECT_NEAR(font->Ascent() - font->Descent(), 0.92f, 1e-4f);

    GameObject& object = Scene().CreateObject("Label");
    object.AddComponent<RectTransform>();
    Text* label = object.AddComponent<Text>();
    label->font = font;
    label->fontSize = 100;
    label->text = "MISSION 12";
    EXPECT_FLOAT_EQ(label->PreferredWidth(), mission);
}

TEST_F(UiTextTest, WrapsAtSpacesAndBreaksLongWords) {
    const float width = LayOutText(*font, "FIRE AT", 50, 0, 1).size.x;
    TextLayout wrapped = LayOutText(*font, "FIRE AT WILL", 50, width + 1, 1);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].count, 7u);  // "FIRE AT"; the space at the break is dropped
    EXPECT_EQ(wrapped.lines[1].count, 4u);
    EXPECT_NEAR(wrapped.size.y, (font->Ascent() - font->Descent() + font->LineHeight()) * 50, 1e-3f);

    TextLayout broken = LayOutText(*font, "UNSTOPPABLE", 50, 100, 1);
    EXPECT_GT(broken.lines.size(), 1u);
    for (const TextLayout::Line& line : broken.lines) EXPECT_LE(line.width, 100.0f);

    EXPECT_EQ(LayOutText(*font, "X{0}\nCOMBO", 50, 0, 1).lines.size(), 2u);
    EXPECT_TRUE(LayOutText(*font, "", 50, 0, 1).lines.empty());
}

TEST_F(UiTextTest, AlignsEachLineInItsBox) {
    const Rect box{{0, 0}, {400, 200}};
    struct Case {
        TextAnchor anchor;
        float left;  // of the line, as a share of the free width
        float top;   // of the block, as a share of the free height, from the top
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 1}};
    for (const Case& c : cases) {
        TextLayout layout = LayOutText(*font, "LVL 4", 40, 0, 1);
        const Vector2 freeSpace = box.size - layout.size;
        AlignText(layout, box, c.anchor);
        EXPECT_NEAR(layout.glyphs[0].pen.x, freeSpace.x * c.left, 1e-3f);
        EXPECT_NEAR(layout.glyphs[0].pen.y, 200 - freeSpace.y * c.top - font->Ascent() * 40, 1e-3f);
    }
}

TEST_F(UiTextTest, BestFitShrinksTextsThatWouldOverflow) {
    const Vector2 box{300, 60};
    const float fitted = FitFontSize(*font, "UNLOCK AT LEVEL 7", 10, 80, box, false, 1);
    EXPECT_LT(fitted, 80.0f);
    EXPECT_LE(LayOutText(*font, "UNLOCK AT LEVEL 7", fitted, 0, 1).size.x, box.x + 0.01f);
    EXPECT_GT(LayOutText(*font, "UNLOCK AT LEVEL 7", fitted + 0.5f, 0, 1).size.x, box.x);
    EXPECT_EQ(FitFontSize(*font, "7", 10, 40, box, false, 1), 40.0f);  // never grows
    EXPECT_EQ(FitFontSize(*font, "A VERY LONG TEXT THAT CANNOT FIT", 10, 40, {20, 5}, false, 1), 10.0f);
}

TEST_F(UiTextTest, LabelsDrawDistanceFieldGlyphsWithOutlineAndShadow) {
    GameObject& root = Scene().CreateObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& object = Scene().CreateObject("Money", &root.transform());
    object.AddComponent<RectTransform>()->sizeDelta = {300, 80};
    Text* label = object.AddComponent<Text>();
    label->font = font;
    label->text = "1 250";
    LayoutUserInterface(Scene(), {1080, 1920});

    UiMesh mesh;
    label->PopulateMesh(mesh, object.GetComponent<RectTransform>()->rect());
    EXPECT_EQ(mesh.Indices().size(), 4u * 6);  // the space has no ink
    label->outlineWidth = 3;
    label->shadowOffset = {4, -4};
    mesh.Clear();
    label->PopulateMesh(mesh, object.GetComponent<RectTransform>()->rect());
    EXPECT_EQ(mesh.Indices().size(), 3u * 4 * 6);
    EXPECT_EQ(mesh.Batches().size(), 1u);  // one atlas: one draw
    EXPECT_LT(mesh.Vertices().front().shape.x, Font::kEdgeValue);  // the shadow is as thick as the outline
}

TEST_F(UiTextTest, CurvedGlyphsGetWholeDistanceFields) {
    // The face's outlines are cubic curves: an O must come out as a ring with a hole.
    const Font::Glyph* glyph = font->GetGlyph('O');
    ASSERT_TRUE(glyph);
    const TexturePtr& atlas = font->Atlas();
    auto fieldAt = [&](float u, float v) {  // 0–1 across the glyph's quad, v up
        const Vector2 uv = glm::mix(glyph->uvMin, glyph->uvMax, Vector2(u, v));
        return atlas->GetPixel(int(uv.x * float(atlas->Width())),
                               int((1.0f - uv.y) * float(atlas->Height()))).a;
    };
    const float spread = float(Font::kAtlasSpread) / (glyph->size.x * Font::kAtlasEmPixels);
    EXPECT_LT(fieldAt(0.5f, 0.5f), Font::kEdgeValue);           // the hole
    EXPECT_GT(fieldAt(spread + 0.04f, 0.5f), Font::kEdgeValue);  // the left of the ring
    EXPECT_LT(fieldAt(spread * 0.5f, 0.5f), Font::kEdgeValue);  // outside, in the spread
    EXPECT_GT(fieldAt(spread * 0.5f, 0.5f), 0.1f);
}

TEST_F(UiTextTest, DecodesUtf8) {
    EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
    EXPECT_EQ(DecodeUtf8("\xFF" "B\xC3"), (std::vector<uint32_t>{0xFFFD, 'B', 0xFFFD}));
}

}  // namespace

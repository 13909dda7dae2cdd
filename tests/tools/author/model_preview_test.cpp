// The offscreen preview sheet: one tile per model, the models drawn in their
// own colours over the sky and ground (skipped where no GL ES 3 context exists).

#include <gtest/gtest.h>

#include "platform/host/gl_window.h"
#include "platform/render/texture.h"
#include "tests/support/engine_test.h"
#include "tools/author/model_builder.h"
#include "tools/author/model_preview.h"

namespace author {
namespace {

engine::Mesh RedBox() {
    ModelPart part;
    part.shape = BoxShape{{2, 2, 2}};
    part.color = {1, 0, 0, 1};
    return ModelBuilder::BuildPart(part);
}

TEST(ModelPreview, DrawsEachModelInItsTile) {
    std::string error;
    engine::GlWindowOptions probe;
    probe.offscreen = true;
    if (!engine::GlWindow::Open(probe, &error))
        GTEST_SKIP() << "no offscreen GL context: " << error;
    testsupport::TempDir temp;
    ModelPreview::Options options;
    options.tileSize = 64;
    options.columns = 2;
    const auto png = temp.Path() / "sheet.png";
    ASSERT_TRUE(ModelPreview::RenderSheet({RedBox(), RedBox(), RedBox()}, png, options, &error))
        << error;
    const engine::TexturePtr sheet = engine::Texture::Load(png, &error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_EQ(sheet->Width(), 128);
    ASSERT_EQ(sheet->Height(), 128);
    // Three framed red boxes: the middle of each of the first three tiles is red.
    for (const auto& [x, y] : {std::pair{32, 32}, {96, 32}, {32, 96}}) {
        const engine::Color middle = sheet->GetPixel(x, y);
        EXPECT_GT(middle.r, middle.g + 0.2f) << "tile at " << x << ", " << y;
        EXPECT_GT(middle.r, middle.b + 0.2f) << "tile at " << x << ", " << y;
    }
    // The fourth tile has no model and stays blank.
    EXPECT_EQ(sheet->GetPixel(96, 96), engine::Color(1, 1, 1, 1));
}

TEST(ModelPreview, NothingToDrawIsAnError) {
    std::string error;
    EXPECT_FALSE(ModelPreview::RenderSheet({}, "unused.png", {}, &error));
    EXPECT_EQ(error, "no models to preview");
}

}  // namespace
}  // namespace author

// The Showcase scene: its content is sound, and the game renders it
// offscreen into a portrait screenshot.

#include <gtest/gtest.h>

#include "platform/content/content_validator.h"
#include "platform/render/texture.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

// Calling rfind with position 0 can only match at the start, so it works as a starts-with test.
// "scenes/Showcase" has no closing slash and so also matches file names that go on after it.
bool IsRenderContent(const std::string& file) {
    for (const char* prefix : {"scenes/Showcase", "resources/Materials/", "resources/Primitives/",
                               "resources/Models/Showcase/", "resources/Prefabs/Showcase/"}) {
        if (file.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

TEST(HostShowcaseTest, ContentHasNoFindings) {
    // The validator goes over the whole content folder, but only findings in the files this scene
    // draws from fail here.
    for (const ContentFinding& finding : ValidateContent(testsupport::ContentDir())) {
        if (IsRenderContent(finding.file)) ADD_FAILURE() << finding.ToString();
    }
}

TEST(HostShowcaseTest, OffscreenRunWritesAPortraitScreenshot) {
    testsupport::TempDir temp;
    const auto shot = temp.Path() / "showcase.png";
    std::string output;
    // The real executable runs as a separate process. The data folder and the screenshot both
    // point into the temporary folder, so the run leaves nothing behind.
    const int status =
        testsupport::RunCommand(testsupport::ArtilleryExecutable().string() +
                                    " --offscreen --scene Showcase --frames 4 --data-dir " +
                                    temp.Path().string() + " --screenshot " + shot.string(),
                                &output);
    // Only a missing graphics context is a reason to skip; any other non-zero status fails the
    // assertion below.
    if (status != 0 && output.find("no OpenGL ES 3.0 context") != std::string::npos) {
        GTEST_SKIP() << output;
    }
    ASSERT_EQ(status, 0) << output;
    std::string error;
    const TexturePtr image = Texture::Load(shot, &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width(), 540);
    EXPECT_EQ(image->Height(), 960);
    // Sky between the interface's top bar and the mountains; grass low on the screen.
    const Color sky = image->GetPixel(100, 160);
    const Color grass = image->GetPixel(270, 720);
    // The colours are compared by channel with a margin of 0.1, so modest changes to light or
    // materials don't break the test.
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(grass.g, grass.r + 0.1f);
    EXPECT_GT(grass.g, grass.b + 0.1f);
}

}  // namespace

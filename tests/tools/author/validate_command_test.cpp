// artillery-author validate over the built content with what the game would
// fail on slipped in: a start-up file it cannot read and a level whose ground
// would be infinite although every number in the file is finite.

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/engine_test.h"

namespace {

using nlohmann::json;

/// The level's terrain override, the one the generator writes.
json& TerrainOverride(json& scene) {
    for (json& root : scene["objects"]) {
        if (!root.contains("overrides")) continue;
        for (json& entry : root["overrides"]) {
            if (entry.value("component", "") == "Terrain") return entry;
        }
    }
    throw std::runtime_error("the level has no terrain override");
}

TEST(ValidateCommandTest, ReportsWhatTheGameWouldFailOnNamingFileAndField) {
    testsupport::TempDir content;
    std::filesystem::copy(testsupport::ContentDir(), content.Path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "app.json") << R"({"productName": 7})";
    std::ofstream(content.Path() / "ads.json") << R"({"android": {"banner": "nope"}})";
    const std::filesystem::path level = content.Path() / "scenes/Level3.scene.json";
    json scene = json::parse(std::ifstream(level));
    json& terrain = TerrainOverride(scene);
    terrain["fields"]["size"] = {400, 3e38, 400};
    terrain["fields"]["heights"][0] = 2;
    std::ofstream(level) << scene.dump();

    std::string output;
    const int status = testsupport::RunCommand(
        testsupport::AuthorExecutable().string() + " validate " + content.Path().string(), &output);
    EXPECT_EQ(status, 1) << output;
    for (const std::string& expected : {
             std::string("app.json: app: ") + (content.Path() / "app.json").string() +
                 ": productName: expected a non-empty text",
             std::string("ads.json: ads: ") + (content.Path() / "ads.json").string() +
                 ": android.banner: \"nope\" is not an ad unit id",
             std::string("scenes/Level3.scene.json: Mood/Ground: Terrain.heights: heights[0] is 2.000000; "
                         "samples are 0 to 1 of size.y"),
         }) {
        EXPECT_NE(output.find(expected), std::string::npos) << expected << "\nin:\n" << output;
    }
}

}  // namespace

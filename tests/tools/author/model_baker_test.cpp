// The content bake: mesh files for every model, rebuilt only when a source
// changed, failures reported per model, meshes of removed models cleaned away.

#include <fstream>

#include <gtest/gtest.h>

#include "platform/content/mesh_file.h"
#include "tests/support/engine_test.h"
#include "tools/author/model_baker.h"

namespace author {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBox =
    R"({"color": "#ffffff", "parts": [{"type": "box", "size": [1, 2, 3]}]})";

class ModelBakerTest : public ::testing::Test {
protected:
    fs::path Source() const { return _temp.Path() / "content"; }
    fs::path Built() const { return _temp.Path() / "build"; }
    fs::path Mesh(const std::string& name) const {
        return Built() / "resources/Models" / (name + ".mesh");
    }

    void Write(const std::string& name, const std::string& json) const {
        const fs::path path = Source() / "models" / (name + ".model.json");
        fs::create_directories(path.parent_path());
        std::ofstream(path) << json;
    }

    /// Moves a file's time a minute into the future (as an edit made after the bake).
    void Touch(const std::string& name) const {
        const fs::path path = Source() / "models" / (name + ".model.json");
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::minutes(1));
    }

    BakeSummary Bake() const {
        return ModelBaker(Source(), Built(), fs::file_time_type::min()).BakeAll();
    }

private:
    testsupport::TempDir _temp;
};

TEST_F(ModelBakerTest, BakesEveryModelToItsMeshPath) {
    Write("props/Crate", kBox);
    Write("Rock",
          R"({"color": "#808080", "parts": [{"type": "sphere", "radius": 1, "subdivisions": 0}]})");
    const BakeSummary summary = Bake();
    EXPECT_EQ(summary.ToString(), "models: 2 baked, 0 up to date, 0 failed, 0 removed");
    const engine::Mesh crate = engine::ReadMeshFile(Mesh("props/Crate"));
    EXPECT_EQ(crate.Vertices().size(), 24u);
    EXPECT_EQ(crate.Colors().size(), 24u);
    EXPECT_EQ(crate.IndexCount(), 36u);
    EXPECT_EQ(engine::ReadMeshFile(Mesh("Rock")).IndexCount(), 60u);
}

TEST_F(ModelBakerTest, RebakesOnlyWhatChanged) {
    Write("Wheel", kBox);
    Write("Truck", R"({"parts": [{"type": "model", "model": "Wheel"}]})");
    Write("Crate", kBox);
    ASSERT_EQ(Bake().baked, 3);
    EXPECT_EQ(Bake().ToString(), "models: 0 baked, 3 up to date, 0 failed, 0 removed");
    // An included model changing rebuilds the models that include it.
    Touch("Wheel");
    EXPECT_EQ(Bake().ToString(), "models: 2 baked, 1 up to date, 0 failed, 0 removed");
    // A mesh older than the tool is rebuilt.
    const BakeSummary afterToolChange =
        ModelBaker(Source(), Built(), fs::file_time_type::clock::now() + std::chrono::hours(1))
            .BakeAll();
    EXPECT_EQ(afterToolChange.baked, 3);
}

TEST_F(ModelBakerTest, ReportsFailuresAndBakesTheRest) {
    Write("Good", kBox);
    Write("Broken", R"({"color": "#ffffff", "parts": [{"type": "box", "name": "lid"}]})");
    const BakeSummary summary = Bake();
    EXPECT_EQ(summary.ToString(), "models: 1 baked, 0 up to date, 1 failed, 0 removed");
    ASSERT_EQ(summary.errors.size(), 1u);
    EXPECT_EQ(summary.errors[0], "models/Broken.model.json: parts[0] \"lid\": size: is required");
    EXPECT_TRUE(fs::exists(Mesh("Good")));
    EXPECT_FALSE(fs::exists(Mesh("Broken")));
}

TEST_F(ModelBakerTest, RemovesMeshesOfRemovedModelsButKeepsAuthoredOnes) {
    Write("Old", kBox);
    Write("Kept", kBox);
    ASSERT_EQ(Bake().baked, 2);
    fs::remove(Source() / "models/Old.model.json");
    // A mesh authored directly under resources/Models is copied, not baked: never removed.
    fs::create_directories(Source() / "resources/Models");
    std::ofstream(Source() / "resources/Models/Scanned.mesh") << "x";
    fs::copy_file(Source() / "resources/Models/Scanned.mesh", Mesh("Scanned"));
    EXPECT_EQ(Bake().ToString(), "models: 0 baked, 1 up to date, 0 failed, 1 removed");
    EXPECT_FALSE(fs::exists(Mesh("Old")));
    EXPECT_TRUE(fs::exists(Mesh("Scanned")));
}

}  // namespace
}  // namespace author

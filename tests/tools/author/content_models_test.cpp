// The game's own models in content/models: every one builds into a sound mesh,
// the buildings the fracture tool breaks are closed, and docs/models.md lists
// every model.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fracture/geometry/mesh_metrics.h"
#include "tests/support/engine_test.h"
#include "tools/author/model_baker.h"
#include "tools/author/model_closure.h"
#include "tools/author/model_parser.h"

namespace author {
namespace {

namespace fs = std::filesystem;

fs::path ContentSource() {
    return testsupport::SourceDir() / "content";
}

std::vector<fs::path> ContentModels() {
    return ModelBaker(ContentSource(), fs::temp_directory_path(), fs::file_time_type::min())
        .ModelFiles();
}

TEST(ContentModels, EveryModelBuildsIntoASoundMesh) {
    const std::vector<fs::path> files = ContentModels();
    ASSERT_GT(files.size(), 50u);
    ModelParser parser(ContentSource() / "models");
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        ModelDescription model;
        engine::Mesh mesh;
        try {
            model = parser.ParseFile(file);
            mesh = ModelBaker::Build(model, parser.DisplayName(file));
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const MeshData data = ModelClosure::ToMeshData(mesh);
        EXPECT_EQ(data.Validate(), "");
        EXPECT_EQ(MeshMetrics::NanVertexCount(data), 0u);
        EXPECT_GT(mesh.IndexCount(), 0u);
        // Mobile budget: a few thousand vertices at most for one model.
        EXPECT_LT(mesh.Vertices().size(), 6000u);
        // Buildings and props are pre-broken by the fracture tool: they must be closed.
        const std::string name = parser.ModelName(file);
        if (name.starts_with("buildings/")) {
            EXPECT_TRUE(model.closed) << name << " is not declared closed";
        }
    }
}

TEST(ContentModels, DocumentationListsEveryModel) {
    std::ifstream stream(testsupport::SourceDir() / "docs/models.md");
    ASSERT_TRUE(stream) << "docs/models.md is missing";
    std::stringstream text;
    text << stream.rdbuf();
    ModelParser parser(ContentSource() / "models");
    for (const fs::path& file : ContentModels()) {
        const std::string name = parser.ModelName(file);
        EXPECT_NE(text.str().find("`" + name + "`"), std::string::npos)
            << name << " is not in docs/models.md";
    }
}

}  // namespace
}  // namespace author

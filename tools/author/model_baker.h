#pragma once
// The content bake of models: every models/**/*.model.json of a source content
// folder becomes resources/Models/<same path>.mesh in the built content folder.
// A mesh is rebuilt only when it is older than its model file, a model it
// includes, the shared palette or the tool itself; meshes whose model is gone
// are removed.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "tools/author/model_description.h"

namespace author {

struct BakeSummary {
    int baked = 0;
    int upToDate = 0;
    int failed = 0;
    int removed = 0;
    std::vector<std::string> errors;  // one message per failed model

    /// "models: 3 baked, 80 up to date, 0 failed, 0 removed"
    std::string ToString() const;
};

class ModelBaker {
public:
    /// `toolTime` is when the builder itself last changed: meshes older than it are
    /// rebuilt too (pass file_time_type::min() to ignore).
    ModelBaker(std::filesystem::path sourceContent, std::filesystem::path builtContent,
               std::filesystem::file_time_type toolTime);

    BakeSummary BakeAll() const;

    /// The model files below `models/`, sorted.
    std::vector<std::filesystem::path> ModelFiles() const;
    /// Where a model file's mesh goes.
    std::filesystem::path MeshPathOf(const std::filesystem::path& modelFile) const;

    /// Builds a model read from `file` (its name in messages), checking first that a
    /// model declared closed is. Throws engine::ContentFault when it is not.
    static engine::Mesh Build(const ModelDescription& model, const std::string& file);

    static constexpr const char* kMeshFolder = "resources/Models";

private:
    bool IsUpToDate(const ModelDescription& model, const std::filesystem::path& mesh) const;
    int RemoveOrphans() const;

    std::filesystem::path _modelsRoot;    // <source>/models
    std::filesystem::path _sourceMeshes;  // <source>/resources/Models (authored meshes, kept)
    std::filesystem::path _outputMeshes;  // <built>/resources/Models
    std::filesystem::file_time_type _toolTime;
};

}  // namespace author

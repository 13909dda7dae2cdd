/*
 * Bakes the model files of a source folder into mesh files in a built folder and deletes meshes
 * that have lost their source. BakeAll takes the models in sorted order, parses each, skips it if
 * its mesh is at least as new as the tool and all its sources, and otherwise builds and writes it.
 * A model that throws is recorded in the summary and the run goes on. The orphan sweep comes last
 * and looks only at which files exist, so a model that failed keeps an earlier mesh.
 */
#include "tools/author/model_baker.h"

#include <algorithm>

#include "platform/content/content_fault.h"
#include "platform/content/mesh_file.h"
#include "tools/author/model_builder.h"
#include "tools/author/model_closure.h"
#include "tools/author/model_parser.h"

namespace author {

namespace fs = std::filesystem;

std::string BakeSummary::ToString() const {
    return "models: " + std::to_string(baked) + " baked, " + std::to_string(upToDate) +
           " up to date, " + std::to_string(failed) + " failed, " + std::to_string(removed) +
           " removed";
}

ModelBaker::ModelBaker(fs::path sourceContent, fs::path builtContent, fs::file_time_type toolTime)
    : _modelsRoot(sourceContent / "models"),
      _sourceMeshes(sourceContent / kMeshFolder),
      _outputMeshes(builtContent / kMeshFolder),
      _toolTime(toolTime) {}

std::vector<fs::path> ModelBaker::ModelFiles() const {
    std::vector<fs::path> files;
    if (!fs::is_directory(_modelsRoot)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(
             _modelsRoot, fs::directory_options::follow_directory_symlink)) {
        if (entry.is_regular_file() &&
            entry.path().filename().string().ends_with(ModelParser::kExtension)) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the order of bakes and error
    // messages repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

fs::path ModelBaker::MeshPathOf(const fs::path& modelFile) const {
    return _outputMeshes / (ModelParser(_modelsRoot).ModelName(modelFile) + ".mesh");
}

engine::Mesh ModelBaker::Build(const ModelDescription& model, const std::string& file) {
    if (model.closed) {
        const std::string problem = ModelClosure::Check(model);
        if (!problem.empty()) throw engine::ContentFault({file, "", "closed", problem});
    }
    return ModelBuilder::Build(model);
}

bool ModelBaker::IsUpToDate(const ModelDescription& model, const fs::path& mesh) const {
    std::error_code error;
    const fs::file_time_type built = fs::last_write_time(mesh, error);
    // A mesh that does not exist yet sets the error code and so counts as out of date.
    if (error || built < _toolTime) return false;
    return std::all_of(model.sources.begin(), model.sources.end(), [&](const fs::path& source) {
        return fs::last_write_time(source) <= built;
    });
}

BakeSummary ModelBaker::BakeAll() const {
    BakeSummary summary;
    for (const fs::path& file : ModelFiles()) {
        const fs::path meshPath = MeshPathOf(file);
        try {
            ModelParser parser(_modelsRoot);
            // Even a model that turns out to be up to date has to be parsed, since the files it
            // includes are known only afterwards.
            const ModelDescription model = parser.ParseFile(file);
            if (IsUpToDate(model, meshPath)) {
                ++summary.upToDate;
                continue;
            }
            const engine::Mesh mesh = Build(model, parser.DisplayName(file));
            fs::create_directories(meshPath.parent_path());
            engine::WriteMeshFile(mesh, meshPath);
            ++summary.baked;
        } catch (const std::exception& error) {
            ++summary.failed;
            summary.errors.push_back(error.what());
        }
    }
    summary.removed = RemoveOrphans();
    return summary;
}

int ModelBaker::RemoveOrphans() const {
    if (!fs::is_directory(_outputMeshes)) return 0;
    // Paths are gathered first and deleted after the walk, so the iterator does not run over a
    // tree that is changing under it.
    std::vector<fs::path> orphans;
    for (const auto& entry : fs::recursive_directory_iterator(_outputMeshes)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".mesh") continue;
        const fs::path relative = entry.path().lexically_relative(_outputMeshes);
        // For truck/Wheel.mesh the stem is truck/Wheel, which is looked up below the models root
        // with the model extension.
        std::string stem = relative.generic_string();
        stem.resize(stem.size() - std::string(".mesh").size());
        const bool hasModel = fs::exists(_modelsRoot / (stem + ModelParser::kExtension));
        const bool authored = fs::exists(_sourceMeshes / relative);
        if (!hasModel && !authored) orphans.push_back(entry.path());
    }
    for (const fs::path& orphan : orphans) fs::remove(orphan);
    return int(orphans.size());
}

}  // namespace author

// artillery-author bake: turns the procedural model descriptions of a content
// folder into the mesh files the game loads (see docs/models.md), or one model
// file into one mesh file.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/mesh_file.h"
#include "tools/author/author_command.h"
#include "tools/author/author_support.h"
#include "tools/author/model_baker.h"
#include "tools/author/model_parser.h"
#include "tools/author/model_preview.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE =
    "SRC_CONTENT DST_CONTENT | --model FILE.model.json --out FILE.mesh "
    "[--preview FILE.png [--match TEXT]]";

struct BakeArguments {
    std::vector<std::string> positional;
    std::string model;
    std::string out;
    std::string preview;  // contact sheet of the baked models
    std::string match;    // only models whose name contains this, in the sheet
};

int Fail(const std::string& message) { return author::CommandFailure("bake", message); }

/// When this program was built: meshes older than the builder are baked again.
fs::file_time_type ToolTime() {
    return author::ToolBuildTime().value_or(fs::file_time_type::min());
}

/// The models folder a single model file's includes are relative to: the nearest
/// enclosing folder named "models", else the file's own folder.
fs::path ModelsRootOf(const fs::path& file) {
    const fs::path absolute = fs::absolute(file);
    for (fs::path dir = absolute.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        if (dir.filename() == "models") return dir;
    }
    return absolute.parent_path();
}

/// Renders the sheet and lists its tiles in order, so a reader can tell them apart.
int Preview(const std::vector<engine::Mesh>& meshes, const std::vector<std::string>& names,
            const std::string& png) {
    std::string error;
    const author::ModelPreview::Options options;
    if (!author::ModelPreview::RenderSheet(meshes, png, options, &error))
        return Fail("preview: " + error);
    std::printf("preview of %zu models in rows of %d: %s\n", meshes.size(), options.columns,
                png.c_str());
    for (size_t i = 0; i < names.size(); ++i) std::printf("  %zu %s\n", i + 1, names[i].c_str());
    return 0;
}

int BakeOne(const fs::path& modelFile, const fs::path& meshFile, const std::string& preview) {
    try {
        author::ModelParser parser(ModelsRootOf(modelFile));
        const author::ModelDescription model = parser.ParseFile(fs::absolute(modelFile));
        const engine::Mesh mesh =
            author::ModelBaker::Build(model, parser.DisplayName(fs::absolute(modelFile)));
        if (meshFile.has_parent_path()) fs::create_directories(meshFile.parent_path());
        engine::WriteMeshFile(mesh, meshFile);
        std::printf("%s: %zu vertices, %zu triangles, %d material slots\n", model.name.c_str(),
                    mesh.Vertices().size(), mesh.IndexCount() / 3, mesh.SubMeshCount());
        return preview.empty() ? 0 : Preview({mesh}, {model.name}, preview);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

/// Previews the baked meshes of the models whose name contains `match`, in name order.
int PreviewBaked(const author::ModelBaker& baker, const fs::path& source,
                 const BakeArguments& arguments) {
    const author::ModelParser parser(source / "models");
    std::vector<engine::Mesh> meshes;
    std::vector<std::string> names;
    for (const fs::path& file : baker.ModelFiles()) {
        const fs::path mesh = baker.MeshPathOf(file);
        const std::string name = parser.ModelName(file);
        if (name.find(arguments.match) == std::string::npos || !fs::exists(mesh)) continue;
        meshes.push_back(engine::ReadMeshFile(mesh));
        names.push_back(name);
    }
    return Preview(meshes, names, arguments.preview);
}

int BakeAll(const fs::path& source, const fs::path& built, const BakeArguments& arguments) {
    if (!fs::is_directory(source)) return Fail("no content folder '" + source.string() + "'");
    const author::ModelBaker baker(source, built, ToolTime());
    const author::BakeSummary summary = baker.BakeAll();
    for (const std::string& error : summary.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("%s\n", summary.ToString().c_str());
    const int status = summary.failed > 0 ? 1 : 0;
    if (arguments.preview.empty()) return status;
    const int previewStatus = PreviewBaked(baker, source, arguments);
    return status != 0 ? status : previewStatus;
}

int Bake(std::span<const std::string> args) {
    BakeArguments arguments;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* value = arg == "--model"     ? &arguments.model
                             : arg == "--out"     ? &arguments.out
                             : arg == "--preview" ? &arguments.preview
                             : arg == "--match"   ? &arguments.match
                                                  : nullptr;
        if (value) {
            if (i + 1 >= args.size()) return Fail(arg + " needs a value");
            *value = args[++i];
        } else if (arg.starts_with("--")) {
            return Fail("unknown argument '" + arg + "'");
        } else {
            arguments.positional.push_back(arg);
        }
    }
    if (!arguments.model.empty() || !arguments.out.empty()) {
        if (arguments.model.empty() || arguments.out.empty())
            return Fail("--model and --out go together");
        if (!arguments.positional.empty())
            return Fail("give either --model/--out or SRC DST, not both");
        return BakeOne(arguments.model, arguments.out, arguments.preview);
    }
    if (arguments.positional.size() != 2) return Fail(std::string("usage: bake ") + USAGE);
    return BakeAll(arguments.positional[0], arguments.positional[1], arguments);
}

}  // namespace

RIDGEFIRE_AUTHOR_COMMAND("bake", USAGE, Bake);

// artillery-author bake: turns the procedural model descriptions of a content
// folder into the mesh files the game loads (see docs/models.md), or one model
// file into one mesh file.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/content/mesh_file.h"
#include "tools/author/author_command.h"
#include "tools/author/model_baker.h"
#include "tools/author/model_parser.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* USAGE = "SRC_CONTENT DST_CONTENT | --model FILE.model.json --out FILE.mesh";

int Fail(const std::string& message) {
    std::fprintf(stderr, "artillery-author bake: %s\n", message.c_str());
    return 2;
}

/// When this program was built: meshes older than the builder are baked again.
fs::file_time_type ToolTime() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::file_time_type::min();
    const fs::file_time_type time = fs::last_write_time(self, error);
    return error ? fs::file_time_type::min() : time;
}

/// The models folder a single model file's includes are relative to: the nearest
/// enclosing folder named "models", else the file's own folder.
fs::path ModelsRootOf(const fs::path& file) {
    const fs::path absolute = fs::absolute(file);
    for (fs::path dir = absolute.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (dir.filename() == "models") return dir;
    }
    return absolute.parent_path();
}

int BakeOne(const fs::path& modelFile, const fs::path& meshFile) {
    try {
        author::ModelParser parser(ModelsRootOf(modelFile));
        const author::ModelDescription model = parser.ParseFile(fs::absolute(modelFile));
        const engine::Mesh mesh = author::ModelBaker::Build(model, parser.DisplayName(fs::absolute(modelFile)));
        if (meshFile.has_parent_path()) fs::create_directories(meshFile.parent_path());
        engine::WriteMeshFile(mesh, meshFile);
        std::printf("%s: %zu vertices, %zu triangles, %d material slots\n", model.name.c_str(),
                    mesh.Vertices().size(), mesh.IndexCount() / 3, mesh.SubMeshCount());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

int BakeAll(const fs::path& source, const fs::path& built) {
    if (!fs::is_directory(source)) return Fail("no content folder '" + source.string() + "'");
    const author::BakeSummary summary = author::ModelBaker(source, built, ToolTime()).BakeAll();
    for (const std::string& error : summary.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::printf("%s\n", summary.ToString().c_str());
    return summary.failed > 0 ? 1 : 0;
}

int Bake(std::span<const std::string> args) {
    std::vector<std::string> positional;
    std::string model, out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--model" || arg == "--out") {
            if (i + 1 >= args.size()) return Fail(arg + " needs a value");
            (arg == "--model" ? model : out) = args[++i];
        } else if (arg.starts_with("--")) {
            return Fail("unknown argument '" + arg + "'");
        } else {
            positional.push_back(arg);
        }
    }
    if (!model.empty() || !out.empty()) {
        if (model.empty() || out.empty()) return Fail("--model and --out go together");
        if (!positional.empty()) return Fail("give either --model/--out or SRC DST, not both");
        return BakeOne(model, out);
    }
    if (positional.size() != 2) return Fail(std::string("usage: bake ") + USAGE);
    return BakeAll(positional[0], positional[1]);
}

}  // namespace

RIDGEFIRE_AUTHOR_COMMAND("bake", USAGE, Bake);

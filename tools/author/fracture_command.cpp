// artillery-author fracture: breaks a mesh into capped fragments the way the
// game does, and reports whether the result is sound (closed fragments whose
// volumes add up to the source's, no NaN). Used to check meshes and seeds
// before a building is pre-broken for a level.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/mesh_utils.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/geometry/seeded_random.h"
#include "tools/author/author_command.h"
#include "tools/author/author_support.h"
#include "tools/author/mesh_obj.h"

namespace {

constexpr const char* USAGE =
    "--mesh <box|sphere|cylinder|lshape|FILE.obj> --count N [--seed S] [--detect-floating] "
    "[--out DIR]";

// An empty mesh and a count of 0 mean "not given". Parse relies on both, which works because 0 is
// outside the range --count accepts. An empty outDir means nothing is written to disk.
struct FractureArguments {
    std::string mesh;
    int count = 0;
    uint64_t seed = 1;
    bool detectFloating = false;
    std::string outDir;
};

using author::ParseNumber;

int Fail(const std::string& message) { return author::CommandFailure("fracture", message); }

/// Empty on success, else what is wrong with the arguments.
std::string Parse(std::span<const std::string> args, FractureArguments& parsed) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--detect-floating") {
            parsed.detectFloating = true;
            continue;
        }
        if (flag != "--mesh" && flag != "--count" && flag != "--seed" && flag != "--out") {
            return "unknown argument '" + flag + "'";
        }
        // Checked before the index moves on, so a value flag at the end of the line never reads
        // past args. The next argument is taken as it stands, even if it begins with dashes, and a
        // repeated flag overwrites the earlier value.
        if (i + 1 >= args.size()) return flag + " needs a value";
        const std::string& value = args[++i];
        if (flag == "--mesh") parsed.mesh = value;
        if (flag == "--out") parsed.outDir = value;
        if (flag == "--count" && (!ParseNumber(value, parsed.count) || parsed.count < 1 ||
                                  parsed.count > 1024)) {
            return "--count must be a whole number from 1 to 1024, not '" + value + "'";
        }
        if (flag == "--seed" && !ParseNumber(value, parsed.seed)) {
            return "--seed must be a non-negative whole number, not '" + value + "'";
        }
    }
    if (parsed.mesh.empty()) return "--mesh is required";
    if (parsed.count == 0) return "--count is required";
    return {};
}

/// The named procedural mesh or the OBJ file; empty error on success. The
/// shapes are the fracture quality sweep's, so a seed it lists reproduces here.
std::string LoadSource(const std::string& name, MeshData& mesh) {
    if (name == "box") mesh = PrimitiveMeshes::SeparateFaceBox();
    else if (name == "sphere") mesh = PrimitiveMeshes::Sphere(16, 8);
    else if (name == "cylinder") mesh = PrimitiveMeshes::Cylinder(16);
    else if (name == "lshape") mesh = PrimitiveMeshes::LBlock();
    else {
        // A name that matches none of the four shapes is taken as the path of an OBJ file.
        std::string error;
        if (!author::ReadObj(name, mesh, error)) return error;
    }
    // Built-in shapes go through the same validation as files, so a mesh that reaches the cutter
    // has passed it whichever way it came.
    const std::string problem = mesh.Validate();
    return problem.empty() ? "" : name + ": " + problem;
}

int RunFracture(std::span<const std::string> args) {
    FractureArguments arguments;
    if (const std::string error = Parse(args, arguments); !error.empty()) {
        return Fail(error + "\nusage: artillery-author fracture " + USAGE);
    }
    MeshData source;
    if (const std::string error = LoadSource(arguments.mesh, source); !error.empty()) {
        return Fail(error);
    }
    if (!arguments.outDir.empty()) {
        // The error_code overload turns a failed creation into a message instead of an exception,
        // and doing it before the cut lets an unusable folder stop the run early. A folder that
        // already exists is no error.
        std::error_code error;
        std::filesystem::create_directories(arguments.outDir, error);
        if (error) return Fail(arguments.outDir + ": " + error.message());
    }

    FractureCutOptions options;
    options.fragmentCount = arguments.count;
    SeededRandom random(arguments.seed);
    const auto pieces = Fragmenter::Fracture(source, options, random.AsRandomRange(), true);

    size_t fragments = 0, openEdges = 0, nanCount = 0;
    double volume = 0.0;
    for (const FragmentData& piece : pieces) {
        std::vector<MeshData> meshes;
        // A piece may hold several parts that do not touch. With --detect-floating each part is
        // measured and written as its own fragment, so a piece in two parts counts twice and the
        // reported total can exceed --count.
        if (arguments.detectFloating) meshes = MeshUtils::FindDisconnectedMeshes(piece.ToMesh());
        else meshes.push_back(piece.ToMesh());
        for (const MeshData& mesh : meshes) {
            // Signed volumes are added, so a fragment turned inside out lowers the sum and shows
            // up as a gap between the two volumes in the report.
            volume += MeshMetrics::SignedVolume(mesh);
            openEdges += MeshMetrics::OpenEdgeCount(mesh);
            nanCount += MeshMetrics::NanVertexCount(mesh);
            if (!arguments.outDir.empty()) {
                char name[32];
                // The counter doubles as the file number and runs on across pieces: the first file
                // is fragment_0000.obj, the thirteenth fragment_0012.obj.
                std::snprintf(name, sizeof name, "fragment_%04zu.obj", fragments);
                std::string error;
                if (!author::WriteObj(std::filesystem::path(arguments.outDir) / name, mesh, error)) {
                    return Fail(error);
                }
            }
            ++fragments;
        }
    }
    // One JSON line goes to stdout. The figures are not judged here: open edges or NaN vertices
    // leave the exit status at 0, so a script has to read the values.
    std::printf(
        "{\"fragments\":%zu,\"source_volume\":%.9g,\"fragment_volume\":%.9g,\"open_edges\":%zu,"
        "\"nan_count\":%zu}\n",
        fragments, MeshMetrics::SignedVolume(source), volume, openEdges, nanCount);
    return 0;
}

}  // namespace

RIDGEFIRE_AUTHOR_COMMAND("fracture", USAGE, RunFracture);

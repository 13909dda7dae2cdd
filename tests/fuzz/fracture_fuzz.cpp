// The fracture command's mesh path on arbitrary OBJ text: read and checked as
// `artillery-author fracture --mesh FILE.obj` does, then broken into a few
// pieces (a count and seed taken from the input) and measured as the command
// reports it. It may refuse the mesh; it must not crash or hang, and every
// piece must be a well-formed mesh.

#include <cstdint>
#include <sstream>
#include <string>

#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/mesh_utils.h"
#include "fracture/geometry/seeded_random.h"
#include "tests/fuzz/fuzz_input.h"
#include "tools/author/mesh_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(fuzz::AsText(data, size))};
    MeshData source;
    std::string error;
    if (!author::ReadObj(in, "fuzz.obj", source, error) || !source.Validate().empty()) return 0;

    FractureCutOptions options;
    options.fragmentCount = 2 + int(size % 7);
    SeededRandom random(size);
    for (const FragmentData& piece :
         Fragmenter::Fracture(source, options, random.AsRandomRange(), true)) {
        for (const MeshData& mesh : MeshUtils::FindDisconnectedMeshes(piece.ToMesh())) {
            if (!mesh.Validate().empty()) fuzz::Fault();
            MeshMetrics::SignedVolume(mesh);
            MeshMetrics::OpenEdgeCount(mesh);
            MeshMetrics::NanVertexCount(mesh);
        }
    }
    return 0;
}

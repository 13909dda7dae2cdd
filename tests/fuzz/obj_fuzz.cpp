// The authoring tool's OBJ reader on arbitrary text: it refuses with a message,
// or gives a mesh that passes the fracture library's own check.

#include <cstdint>
#include <sstream>
#include <string>

#include "tests/fuzz/fuzz_input.h"
#include "tools/author/mesh_obj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in{std::string(fuzz::AsText(data, size))};
    MeshData mesh;
    std::string error;
    if (!author::ReadObj(in, "fuzz.obj", mesh, error)) {
        if (error.empty()) fuzz::Fault();
        return 0;
    }
    if (!mesh.Validate().empty()) fuzz::Fault();
    return 0;
}

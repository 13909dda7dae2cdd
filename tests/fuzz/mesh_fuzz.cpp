// The mesh file reader on arbitrary bytes: a malformed file is a ContentFault,
// and a mesh it accepts is stored and read back unchanged. (Not byte for byte
// against the input: a file may say it has colours and have no vertices to
// colour, which reads as a mesh without colours.)

#include <cstdint>
#include <span>
#include <vector>

#include "platform/content/content_fault.h"
#include "platform/content/mesh_file.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Mesh mesh;
    try {
        mesh = engine::DecodeMesh(std::span<const uint8_t>(data, size), "fuzz.mesh");
    } catch (const engine::ContentFault&) {
        return 0;
    }
    const std::vector<uint8_t> stored = engine::EncodeMesh(mesh);
    if (engine::EncodeMesh(engine::DecodeMesh(stored, "stored.mesh")) != stored) fuzz::Fault();
    return 0;
}

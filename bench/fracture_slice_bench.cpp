// One capped cut of a closed sphere through its centre, against CGAL's
// Polygon_mesh_processing clip of the same mesh into two closed halves.

#include <benchmark/benchmark.h>

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Surface_mesh.h>

#include <map>
#include <tuple>
#include <vector>

#include "fracture/geometry/mesh_slicer.h"
#include "fracture/geometry/primitive_meshes.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

// Slices × stacks giving about 1k, 10k and 100k triangles.
MeshData SphereOf(int64_t triangles) {
    if (triangles <= 1000) return PrimitiveMeshes::Sphere(32, 16);      // 960
    if (triangles <= 10000) return PrimitiveMeshes::Sphere(100, 50);    // 9800
    return PrimitiveMeshes::Sphere(316, 158);                           // 99224
}

// A plane through the centre, tilted so that it meets no vertex ring exactly.
const glm::vec3 NORMAL = glm::normalize(glm::vec3(0.3f, 1.0f, 0.2f));

void BM_MeshSlicerSlice(benchmark::State& state) {
    const FragmentData sphere(SphereOf(state.range(0)));
    for (auto _ : state) {
        FragmentData top, bottom;
        MeshSlicer::Slice(sphere, NORMAL, glm::vec3(0), {1, 1}, {0, 0}, true, top, bottom);
        benchmark::DoNotOptimize(top.Triangles[1].data());
        benchmark::DoNotOptimize(bottom.Triangles[1].data());
    }
    state.counters["triangles"] = double(sphere.triangleCount() / 3);
}
BENCHMARK(BM_MeshSlicerSlice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// The sphere as a closed surface: the uv seam's and poles' copies merged.
SurfaceMesh ToSurfaceMesh(const MeshData& mesh) {
    SurfaceMesh surface;
    std::map<std::tuple<float, float, float>, SurfaceMesh::Vertex_index> merged;
    std::vector<SurfaceMesh::Vertex_index> vertex(mesh.VertexCount());
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        auto [found, inserted] = merged.try_emplace({p.x, p.y, p.z});
        if (inserted) found->second = surface.add_vertex(Kernel::Point_3(p.x, p.y, p.z));
        vertex[i] = found->second;
    }
    const auto& indices = mesh.submeshes[0];
    for (size_t t = 0; t < indices.size(); t += 3) {
        surface.add_face(vertex[indices[t]], vertex[indices[t + 1]], vertex[indices[t + 2]]);
    }
    return surface;
}

void BM_CgalClipIntoTwoHalves(benchmark::State& state) {
    const SurfaceMesh sphere = ToSurfaceMesh(SphereOf(state.range(0)));
    const Kernel::Plane_3 plane(NORMAL.x, NORMAL.y, NORMAL.z, 0.0);
    for (auto _ : state) {
        state.PauseTiming();
        SurfaceMesh below = sphere, above = sphere;
        state.ResumeTiming();
        // clip keeps the side opposite the plane's normal, closing the cut.
        PMP::clip(below, plane, CGAL::parameters::clip_volume(true));
        PMP::clip(above, plane.opposite(), CGAL::parameters::clip_volume(true));
        benchmark::DoNotOptimize(below.number_of_faces() + above.number_of_faces());
    }
    state.counters["triangles"] = double(sphere.number_of_faces());
}
BENCHMARK(BM_CgalClipIntoTwoHalves)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Cap triangulation against CGAL on the same points: the plain Delaunay
// triangulation of random points, and the constrained triangulation of a
// random star-shaped polygon with its inside marked (CGAL given the points
// and then each edge, and given the boundary as one closed polyline).

#include <benchmark/benchmark.h>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <vector>

#include "fracture/geometry/constrained_triangulator.h"
#include "fracture/geometry/seeded_random.h"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalPoint = Kernel::Point_2;

// Points made here all have z = 0, so this is the normal of their plane, and the CGAL side can
// drop z and still see the same x and y.
constexpr glm::vec3 NORMAL{0.0f, 0.0f, 1.0f};

// The seed is fixed, so both Delaunay benchmarks get the same points for the same count.
std::vector<MeshVertex> RandomPoints(int count) {
    SeededRandom random{42};
    std::vector<MeshVertex> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        points.emplace_back(glm::vec3(random.Range(-1, 1), random.Range(-1, 1), 0));
    }
    return points;
}

/// A star-shaped polygon around the origin, listed counter-clockwise in x, y
/// (clockwise in the triangulator's plane coordinates, so its inside is kept).
std::vector<MeshVertex> StarPolygon(int count) {
    SeededRandom random{7};
    std::vector<MeshVertex> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // The jitter stays within 0.8 of a slot, so the angles keep increasing and the outline
        // cannot cross itself: of 1000 points, point 0 lies between 0 and 0.8 thousandths of a
        // turn, and point 1 starts at 1 thousandth.
        const float angle = 6.2831853f * (float(i) + random.Range(0.0f, 0.8f)) / float(count);
        const float radius = random.Range(0.5f, 1.0f);
        points.emplace_back(glm::vec3(radius * std::cos(angle), radius * std::sin(angle), 0));
    }
    return points;
}

// Edges run in point order, which gives the loop its direction; the modulo closes it, so 4 points
// give 0-1, 1-2, 2-3, 3-0.
std::vector<EdgeConstraint> Loop(int count) {
    std::vector<EdgeConstraint> edges;
    for (int i = 0; i < count; ++i) edges.emplace_back(i, (i + 1) % count);
    return edges;
}

// Order is kept, so index i names the same point on both sides, and widening float to double
// changes no coordinate.
std::vector<CgalPoint> ToCgal(const std::vector<MeshVertex>& points) {
    std::vector<CgalPoint> result;
    for (const MeshVertex& v : points) result.emplace_back(v.position.x, v.position.y);
    return result;
}

void BM_Triangulator(benchmark::State& state) {
    const auto points = RandomPoints(int(state.range(0)));
    for (auto _ : state) {
        Triangulator triangulator(points, NORMAL);
        benchmark::DoNotOptimize(triangulator.Triangulate());
    }
}
BENCHMARK(BM_Triangulator)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CgalDelaunay(benchmark::State& state) {
    const auto points = ToCgal(RandomPoints(int(state.range(0))));
    for (auto _ : state) {
        // The range constructor does the whole triangulation, so it belongs inside the timed loop.
        CGAL::Delaunay_triangulation_2<Kernel> triangulation(points.begin(), points.end());
        benchmark::DoNotOptimize(triangulation.number_of_faces());
    }
}
BENCHMARK(BM_CgalDelaunay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConstrainedTriangulator(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto points = StarPolygon(count);
    const auto edges = Loop(count);
    size_t kept = 0;
    for (auto _ : state) {
        ConstrainedTriangulator triangulator(points, edges, NORMAL);
        kept = triangulator.Triangulate().size() / 3;
    }
    state.counters["triangles"] = double(kept);
}
BENCHMARK(BM_ConstrainedTriangulator)->Arg(32)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// CGAL's constrained Delaunay triangulation, with the faces inside the polygon
// marked by a flood fill over the constrained edges (the usual domain marking).
struct FaceInfo {
    // -1 means not yet reached; otherwise this is the number of constrained edges crossed from the
    // outside. In C++ -1 % 2 is -1, so an unreached face does not count as inside.
    int nesting = -1;
    bool Inside() const { return nesting % 2 == 1; }
};
using Vb = CGAL::Triangulation_vertex_base_2<Kernel>;
using Fb = CGAL::Constrained_triangulation_face_base_2<
    Kernel, CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<
    Kernel, CGAL::Triangulation_data_structure_2<Vb, Fb>, CGAL::Exact_predicates_tag>;

// Gives one region, bounded by constrained edges, the number `level`, and appends to `border` the
// edges that lead to faces still unmarked.
void MarkDomains(Cdt& cdt, Cdt::Face_handle start, int level, std::list<Cdt::Edge>& border) {
    if (start->info().nesting != -1) return;
    std::list<Cdt::Face_handle> queue{start};
    while (!queue.empty()) {
        const Cdt::Face_handle face = queue.front();
        queue.pop_front();
        // Two neighbours can queue the same face before it is marked.
        if (face->info().nesting != -1) continue;
        face->info().nesting = level;
        for (int i = 0; i < 3; ++i) {
            const Cdt::Edge edge(face, i);
            const Cdt::Face_handle neighbour = face->neighbor(i);
            if (neighbour->info().nesting != -1) continue;
            // Edge (face, i) is the one shared with neighbor(i). It is stored from this side, so
            // the caller can read this face's level and step across.
            if (cdt.is_constrained(edge)) border.push_back(edge);
            else queue.push_back(neighbour);
        }
    }
}

// Filling starts at the infinite face with level 0, which also covers the notches between the hull
// and the polygon. Each border edge then seeds the region behind it one level deeper: 1 inside the
// star. Faces must all start at -1.
size_t MarkInside(Cdt& cdt) {
    std::list<Cdt::Edge> border;
    MarkDomains(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        const Cdt::Edge edge = border.front();
        border.pop_front();
        const Cdt::Face_handle neighbour = edge.first->neighbor(edge.second);
        // A region usually has many border edges; the first one taken fills it and the rest are
        // skipped.
        if (neighbour->info().nesting == -1) {
            MarkDomains(cdt, neighbour, edge.first->info().nesting + 1, border);
        }
    }
    size_t inside = 0;
    for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
        inside += face->info().Inside();
    }
    return inside;
}

void BM_CgalConstrained(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto points = ToCgal(StarPolygon(count));
    size_t kept = 0;
    for (auto _ : state) {
        Cdt cdt;
        std::vector<Cdt::Vertex_handle> vertices;
        vertices.reserve(points.size());
        for (const CgalPoint& p : points) vertices.push_back(cdt.insert(p));
        for (int i = 0; i < count; ++i) cdt.insert_constraint(vertices[size_t(i)], vertices[size_t((i + 1) % count)]);
        kept = MarkInside(cdt);
    }
    state.counters["triangles"] = double(kept);
}
BENCHMARK(BM_CgalConstrained)->Arg(32)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// CGAL's fastest constrained path for a cap: the whole boundary as one closed
// polyline (insert_constraint(first, last, close)), which inserts the points
// and their edges together, inside marked the same way.
void BM_CgalConstrainedPolyline(benchmark::State& state) {
    const int count = int(state.range(0));
    const auto points = ToCgal(StarPolygon(count));
    size_t kept = 0;
    for (auto _ : state) {
        Cdt cdt;
        cdt.insert_constraint(points.begin(), points.end(), true);
        kept = MarkInside(cdt);
    }
    state.counters["triangles"] = double(kept);
}
BENCHMARK(BM_CgalConstrainedPolyline)->Arg(32)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

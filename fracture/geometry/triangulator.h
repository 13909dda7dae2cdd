#pragma once
// Delaunay triangulation of a cut's cap points in the cut plane. The points are
// projected to the plane, normalised into the unit square, ordered along a
// serpentine grid of bins and inserted one by one into a large enclosing
// triangle, each insertion walking from the previous one and followed by edge
// flips. Triangles touching the enclosing triangle are dropped at the end.
//
// The triangle table has one row per triangle: three point indices (V1..V3),
// then the neighbour across each edge (E12, E23, E31; OUT_OF_BOUNDS = none).
// Every row is clockwise in plane coordinates, so p lies outside edge a→b
// exactly when (b - a) × (p - a) > 0, and neighbour entries are symmetric.
//
// One triangulator serves one point set: build, Triangulate once, drop.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "fracture/geometry/mesh_vertex.h"
#include "fracture/geometry/triangulation_point.h"

class Triangulator {
public:
    static constexpr int32_t V1 = 0;
    static constexpr int32_t V2 = 1;
    static constexpr int32_t V3 = 2;
    static constexpr int32_t E12 = 3;
    static constexpr int32_t E23 = 4;
    static constexpr int32_t E31 = 5;
    static constexpr int32_t SUPERTRIANGLE = 0;
    static constexpr int32_t OUT_OF_BOUNDS = -1;

    using Row = std::array<int32_t, 6>;

    /// Projects the positions of inputPoints into the plane with the given
    /// normal. With fewer than three points nothing is set up and Triangulate
    /// returns nothing.
    Triangulator(const std::vector<MeshVertex>& inputPoints, glm::vec3 normal);
    virtual ~Triangulator() = default;

    /// Index triples into inputPoints, clockwise in plane coordinates.
    virtual std::vector<int32_t> Triangulate();

    /// After Triangulate: point i's coordinates normalised to the unit square,
    /// and the scale that normalised them (the larger side of the points' box;
    /// 1 until computed). Together they give the cap's planar texture mapping.
    const TriangulationPoint& Point(int32_t i) const { return points[size_t(i)]; }
    float NormalizationScaleFactor() const { return normalizationScaleFactor; }

protected:
    void NormalizeCoordinates();
    /// The points 0..N-1 in insertion order, followed by the enclosing corners.
    std::vector<TriangulationPoint> SortPointsIntoBins();
    /// Inserts the points in bin order. While it runs, the table names points
    /// by their position in that order (the corners keep N, N+1, N+2): the
    /// points a walk or a flip touches then lie next to each other in memory
    /// instead of all over the input. The filled rows are renamed to input
    /// indices before it returns.
    bool ComputeTriangulation();
    void AddSuperTriangle();
    /// Splits row t into three around the point of insertion rank p;
    /// `triangleCount` is the last row in use.
    void InsertPointIntoTriangle(int32_t p, int32_t t, int32_t triangleCount);
    void RestoreDelauneyTriangulation(int32_t p, int32_t t1, int32_t t2, int32_t t3);
    /// t1 has the point of insertion rank p as V1 and t2 across its E23; flips
    /// their diagonal when the swap test asks for it. t3 and t4 are t2's other
    /// neighbours.
    bool SwapQuadDiagonalIfNeeded(int32_t p, int32_t t1, int32_t t2, int32_t& t3, int32_t& t4);
    void DiscardTrianglesWithSuperTriangleVertices();
    /// Angle-sum test at v3 and v4 opposite the diagonal v1–v2: true when the
    /// diagonal should be swapped.
    bool SwapTest(int32_t v1, int32_t v2, int32_t v3, int32_t v4) const;
    bool TriangleContainsVertex(int32_t t, int32_t v) const;
    void UpdateAdjacency(int32_t t, int32_t tOld, int32_t tNew);
    bool FindSharedEdge(int32_t tOrigin, int32_t tAdjacent, int32_t& edgeIndex) const;

    /// V1, V2, V3 of every filled row not marked in skipTriangle, in row order.
    std::vector<int32_t> CollectTriangles() const;

    glm::vec2 Coords(int32_t point) const { return points[size_t(point)].coords; }

    int32_t N = 0;
    int32_t triangleCount = 0;               // rows of the table, 2N + 1
    std::vector<Row> triangulation;
    std::vector<TriangulationPoint> points;  // input points, then the three enclosing corners
    std::vector<uint8_t> skipTriangle;       // per row: not part of the result
    glm::vec3 normal{0.0f};
    float normalizationScaleFactor = 1.0f;
    /// Rows 0..filledRowCount-1 hold triangles. A point whose walk stopped
    /// leaves the rows it would have filled all zero; those are never part of
    /// a result (they would be degenerate triangles on point 0).
    int32_t filledRowCount = 0;

private:
    /// The points in insertion order, then the corners; valid during
    /// ComputeTriangulation.
    std::vector<TriangulationPoint> _insertionOrder;
    std::vector<std::pair<int32_t, int32_t>> _flipStack;  // reused by every insertion
};

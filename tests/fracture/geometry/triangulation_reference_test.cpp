// The cap triangulations against recorded results: for a fixed set of point
// sets and cut loops (random, degenerate and cap-like), the hash of the triangle
// list, the normalised point coordinates and the scale factor must stay as they
// were recorded. Any change to the data layout or the speed of the
// triangulators has to leave every one of them alone, ties included.

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fracture/geometry/constrained_triangulator.h"
#include "tests/fracture/geometry/triangulation_fixtures.h"

namespace {

using Edges = std::vector<EdgeConstraint>;

/// A generator local to this test, so that the recorded inputs never change.
class InputRandom {
public:
    // Xorshift can never leave state zero; the + 1 makes seed 0 start from 1 instead.
    explicit InputRandom(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    /// Uniform in [0, 1) with 24 bits, exact in float.
    float Unit() {
        // The shifts 13, 7, 17 and their order define the sequence, so changing one changes every
        // random input and its recorded hashes.
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        // The top 24 bits over 2^24: the largest result is 16777215 / 16777216, still below 1.
        return float(_state >> 40) / 16777216.0f;
    }
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    // Truncation gives 0 to count - 1: with count 6, a draw of 0.5 gives 3.
    int Below(int count) { return int(Unit() * float(count)); }

private:
    uint64_t _state;
};

// The loop holds indices into points, so anything that joins or reorders points has to keep the
// two in step. An empty loop means no cut edges.
struct Input {
    std::vector<MeshVertex> points;
    Edges loop;
    glm::vec3 normal = PLANE_NORMAL;
};

// Each call starts its own generator from the seed, so a case does not depend on which others were
// built before it.
std::vector<MeshVertex> RandomSquare(int count, uint64_t seed) {
    InputRandom random(seed);
    std::vector<MeshVertex> points;
    for (int i = 0; i < count; ++i) points.emplace_back(glm::vec3(random.Unit(), random.Unit(), 0));
    return points;
}

/// A k × k integer grid in shuffled order: collinear and cocircular everywhere.
std::vector<MeshVertex> ShuffledGrid(int k, uint64_t seed) {
    std::vector<MeshVertex> points;
    for (int y = 0; y < k; ++y) {
        for (int x = 0; x < k; ++x) points.emplace_back(glm::vec3(float(x), float(y), 0));
    }
    InputRandom random(seed);
    // Fisher-Yates from the back: slot i - 1 swaps with one of slots 0 to i - 1, so each grid
    // point stays in the list exactly once.
    for (size_t i = points.size(); i > 1; --i)
        std::swap(points[i - 1], points[size_t(random.Below(int(i)))]);
    return points;
}

// Closes the ring through the modulo: first 0 and count 4 give 0-1, 1-2, 2-3, 3-0. Reversing turns
// each edge round but leaves the edges in the same order.
Edges Loop(int first, int count, bool reversed = false) {
    Edges edges;
    for (int i = 0; i < count; ++i) {
        const int a = first + i, b = first + (i + 1) % count;
        edges.push_back(reversed ? EdgeConstraint(b, a) : EdgeConstraint(a, b));
    }
    return edges;
}

/// A star-shaped polygon around the origin, counter-clockwise in x, y.
std::vector<MeshVertex> Star(int count, uint64_t seed, float innerRadius) {
    InputRandom random(seed);
    std::vector<MeshVertex> points;
    for (int i = 0; i < count; ++i) {
        // The jitter stays within 0.8 of a step, so the angles keep rising and the outline cannot
        // cross itself. With 12 points a step is 30 degrees and neighbours are at least about 6
        // degrees apart.
        const float angle = 6.2831853f * (float(i) + random.Range(0.0f, 0.8f)) / float(count);
        const float radius = random.Range(innerRadius, 1.0f);
        points.emplace_back(glm::vec3(radius * std::cos(angle), radius * std::sin(angle), 0));
    }
    return points;
}

/// The outline of a w × h box cap with `perSide` points on each side, as a box
/// cut parallel to a face gives it (long collinear runs).
std::vector<MeshVertex> BoxOutline(float w, float h, int perSide) {
    std::vector<MeshVertex> points;
    const glm::vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side], b = corners[(side + 1) % 4];
        // Stops short of the far corner, which the next side adds as its own first point. No
        // corner is doubled, and the outline has 4 · perSide points.
        for (int i = 0; i < perSide; ++i) {
            points.emplace_back(glm::vec3(a + (b - a) * (float(i) / float(perSide)), 0));
        }
    }
    return points;
}

/// A ring of points on a tilted plane, as a sphere cut off its axes gives it.
Input TiltedRing(int count, float radius, glm::vec3 normal) {
    const glm::vec3 n = glm::normalize(normal);
    // Two unit axes in the plane. The helper vector must not be parallel to the normal, or the
    // cross product is zero and cannot be normalised.
    const glm::vec3 u = glm::normalize(glm::cross(n, glm::vec3(0.3f, 1, 0.1f)));
    const glm::vec3 v = glm::cross(n, u);
    Input input;
    for (int i = 0; i < count; ++i) {
        const float angle = 6.2831853f * float(i) / float(count);
        input.points.emplace_back(glm::vec3(0.2f, -0.4f, 0.7f) +
                                  radius * (std::cos(angle) * u + std::sin(angle) * v));
    }
    input.loop = Loop(0, count);
    // The normal goes in as given, not as the unit copy n: the two tilted cases have lengths of
    // about 0.99 and 1.02.
    input.normal = normal;
    return input;
}

// Joins two inputs into one point list with separate loops. The edges of b move up by the old size
// of a: after a 16-point outline, edge 0-1 becomes 16-17. The normal of b is dropped, so both must
// lie in the same plane.
Input Append(Input a, const Input& b) {
    const int offset = int(a.points.size());
    a.points.insert(a.points.end(), b.points.begin(), b.points.end());
    for (const EdgeConstraint& e : b.loop) a.loop.emplace_back(e.v1 + offset, e.v2 + offset);
    return a;
}

Input Shifted(Input input, glm::vec3 offset, float scale) {
    // Scales about the origin first and then moves, so the offset itself is not scaled. The loop
    // needs no change, as it holds only indices.
    for (MeshVertex& v : input.points) v.position = v.position * scale + offset;
    return input;
}

Input WithLoop(std::vector<MeshVertex> points, bool reversed = false) {
    // Read before the move below, which leaves the size of points unspecified.
    const int count = int(points.size());
    return {std::move(points), Loop(0, count, reversed)};
}

// One recorded input. The points are built only when make is called, once in each test, and the
// two hashes are equal where the cut edges change nothing.
struct ReferenceCase {
    const char* name;
    std::function<Input()> make;
    uint64_t plainHash;        // Triangulator
    uint64_t constrainedHash;  // ConstrainedTriangulator with the input's loops
};

// 64-bit FNV-1a: each byte is xored in before the multiplication, so the order of the words
// matters as well as their values.
class Fnv {
public:
    void Add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            // Takes the lowest byte first by shifting, so the hash does not depend on the byte
            // order of the machine.
            _hash ^= (word >> (8 * i)) & 0xFF;
            _hash *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return _hash; }

private:
    uint64_t _hash = 0xCBF29CE484222325ull;
};

template <class T>
uint64_t ResultHash(T& triangulator, size_t pointCount) {
    Fnv hash;
    // Has to run before the coordinates and the scale factor are read, since those are results of
    // the run.
    const std::vector<int32_t> triangles = triangulator.Triangulate();
    hash.Add(uint32_t(triangles.size()));
    for (int32_t index : triangles) hash.Add(uint32_t(index));
    // Without triangles the coordinates are left out, and only the count 0 and the scale factor
    // are hashed.
    if (!triangles.empty()) {
        for (size_t i = 0; i < pointCount; ++i) {
            const glm::vec2 c = triangulator.Point(int32_t(i)).coords;
            // Hashes the exact bits, so a change in the last place, or 0 turning into -0, already
            // gives another result.
            hash.Add(std::bit_cast<uint32_t>(c.x));
            hash.Add(std::bit_cast<uint32_t>(c.y));
        }
    }
    hash.Add(std::bit_cast<uint32_t>(triangulator.NormalizationScaleFactor()));
    return hash.Value();
}

const std::vector<ReferenceCase>& Cases() {
    static const std::vector<ReferenceCase> cases = {
        {"three points",
         [] {
             return WithLoop(PlanePoints({{0, 0}, {2, 0}, {1, 3}}));
         },
         315885711931560623u, 315885711931560623u},
        {"square",
         [] {
             // This loop runs clockwise in x, y. Its constrained hash equals that of "box cap
             // reversed", although that case has 12 points instead of 4; this fits an empty
             // triangle list in both, where no coordinates are hashed.
             return WithLoop(PlanePoints({{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
         },
         16175024144424143372u, 12284387335261107400u},
        {"five random", [] { return WithLoop(RandomSquare(5, 1)); }, 2950612560538036480u,
         1871858275639806294u},
        {"six random", [] { return WithLoop(RandomSquare(6, 2)); }, 2630395924116378773u,
         16668010705207790185u},
        {"seven random", [] { return WithLoop(RandomSquare(7, 3)); }, 13443411851816335793u,
         7545427644933221724u},
        {"50 random",
         [] {
             // With no loop the constrained triangulator has nothing to enforce and must give the
             // plain result, so both hashes are the same.
             return Input{RandomSquare(50, 4), {}};
         },
         15535131267320538188u, 15535131267320538188u},
        {"300 random",
         [] {
             return Input{RandomSquare(300, 5), {}};
         },
         1501429774093566516u, 1501429774093566516u},
        {"2000 random",
         [] {
             return Input{RandomSquare(2000, 6), {}};
         },
         1943417256187291850u, 1943417256187291850u},
        {"5000 random",
         [] {
             return Input{RandomSquare(5000, 7), {}};
         },
         12183884972484266192u, 12183884972484266192u},
        {"grid 4",
         [] {
             return Input{ShuffledGrid(4, 8), {}};
         },
         13726981909197840958u, 13726981909197840958u},
        {"grid 9",
         [] {
             return Input{ShuffledGrid(9, 9), {}};
         },
         159068250744652248u, 159068250744652248u},
        {"grid 30",
         [] {
             return Input{ShuffledGrid(30, 10), {}};
         },
         11976542076688346699u, 11976542076688346699u},
        {"grid with duplicates",
         [] {
             auto points = ShuffledGrid(8, 11);
             const auto again = ShuffledGrid(8, 12);
             // Adds 20 points that repeat grid positions exactly, 84 points in all; the second
             // seed picks which positions are doubled.
             points.insert(points.end(), again.begin(), again.begin() + 20);
             return Input{points, {}};
         },
         1026315408891997447u, 1026315408891997447u},
        {"collinear",
         [] {
             std::vector<MeshVertex> points;
             // 7 and 12 share no factor, so i * 7 % 12 visits 0 to 11 once each in mixed order (0,
             // 7, 2, 9, ...), all on the line y = x / 2.
             for (int i = 0; i < 12; ++i)
                 points.emplace_back(glm::vec3(float(i * 7 % 12), 0.5f * float(i * 7 % 12), 0));
             return Input{points, {}};
         },
         13457639735825030048u, 13457639735825030048u},
        {"circle and centre",
         [] {
             std::vector<MeshVertex> points;
             for (int i = 0; i < 24; ++i) {
                 const float angle = 6.2831853f * float(i) / 24.0f;
                 points.emplace_back(glm::vec3(std::cos(angle), std::sin(angle), 0));
             }
             Input input = WithLoop(points);
             // Added after the loop was made, so point 24 lies inside the ring without being on a
             // cut edge.
             input.points.emplace_back(glm::vec3(0));
             return input;
         },
         12726770938032248653u, 12726770938032248653u},
        {"tiny cluster far out",
         [] {
             // Floats near 3000 are about 0.00024 apart and near 2000 about 0.00012, so a square
             // 0.001 wide keeps at most 5 × 9 distinct positions. Most of the 400 points therefore
             // coincide with others.
             return Shifted(Input{RandomSquare(400, 13), {}}, glm::vec3(3e3f, -2e3f, 0), 1e-3f);
         },
         6114366429816160521u, 6114366429816160521u},
        {"star 12", [] { return WithLoop(Star(12, 14, 0.5f)); }, 5485024245473811588u,
         14439135706852425960u},
        {"star 100", [] { return WithLoop(Star(100, 15, 0.5f)); }, 18153033096645143810u,
         12939231729574061253u},
        {"star 1000", [] { return WithLoop(Star(1000, 16, 0.5f)); }, 9786636060022174667u,
         7361174660064940900u},
        {"spiky star 3000", [] { return WithLoop(Star(3000, 17, 0.05f)); }, 12266180572956573371u,
         13135358524259389639u},
        {"star 1000 reversed", [] { return WithLoop(Star(1000, 18, 0.5f), true); },
         9028356129142620264u, 4647534963593585256u},
        {"box cap", [] { return WithLoop(BoxOutline(2, 1, 5)); }, 11933982027463104801u,
         11933982027463104801u},
        {"box cap reversed", [] { return WithLoop(BoxOutline(1, 1, 3), true); },
         15824321883652765415u, 12284387335261107400u},
        {"long box cap", [] { return WithLoop(BoxOutline(40, 0.5f, 60)); }, 3551731514318568803u,
         3551731514318568803u},
        {"L cap",
         [] {
             // Six real corners plus three points lying on straight sides. The corner at (0.2,
             // 0.2) is concave, so the plain triangulation also fills the notch that the loop cuts
             // away.
             return WithLoop(PlanePoints({{0, 0},
                                          {2, 0},
                                          {2, 0.2f},
                                          {1.4f, 0.2f},
                                          {0.2f, 0.2f},
                                          {0.2f, 2},
                                          {0.05f, 2},
                                          {0, 2},
                                          {0, 0.5f}}));
         },
         10349340025929457703u, 17343469480454017957u},
        {"square with a square hole",
         [] {
             // The hole runs the opposite way round to the outline; that direction is what marks
             // its inside as empty.
             return Append(
                 WithLoop(BoxOutline(4, 4, 4)),
                 Shifted(WithLoop(BoxOutline(1, 1, 2), true), glm::vec3(1.5f, 1.5f, 0), 1));
         },
         13799031839195176795u, 174353879031051277u},
        {"two caps",
         [] {
             // Both stars have radius at most 1, so a shift of 3 in x leaves a gap of at least 1
             // between them.
             return Append(WithLoop(Star(200, 19, 0.6f)),
                           Shifted(WithLoop(Star(150, 20, 0.3f)), glm::vec3(3, 0.5f, 0), 1));
         },
         15865812367727105162u, 17517913196734789095u},
        {"tilted ring", [] { return TiltedRing(64, 0.8f, glm::vec3(0.3f, -0.5f, 0.8f)); },
         2227467219850668402u, 2227467219850668402u},
        {"tilted fine ring", [] { return TiltedRing(500, 2.5f, glm::vec3(-1, 0.2f, 0.05f)); },
         8523819689727747762u, 8523819689727747762u},
        {"loop with a self-edge and a repeat",
         [] {
             Input input = WithLoop(Star(40, 21, 0.4f));
             // An edge from point 5 to itself, which has no length, and then edge 3-4 a second
             // time.
             input.loop.emplace_back(5, 5);
             const EdgeConstraint repeat = input.loop[3];
             input.loop.push_back(repeat);
             return input;
         },
         12423822411086517629u, 8454054622526422502u},
        {"cut edge through a point",
         [] {
             // The edge from point 6 at (2, 2) to point 5 at (0, 0) runs exactly through point 4
             // at (1, 1).
             return Input{PlanePoints({{3, 2}, {1, 0}, {0, 2}, {0, 1}, {1, 1}, {0, 0}, {2, 2}}),
                          {{6, 5}}};
         },
         1950480057979420957u, 11632033277948618529u},
        {"20000 random",
         [] {
             return Input{RandomSquare(20000, 22), {}};
         },
         492844290843848742u, 492844290843848742u},
        {"grid cap",
         [] {
             // A 12 × 12 grid with its outline as the loop: every cut edge is
             // collinear with its neighbours and every quad is cocircular.
             Input input;
             const auto outline = BoxOutline(11, 11, 11);
             input.points = outline;
             // Inner points only, 1 to 10 each way: 100 of them after the 44 of the outline make
             // 144, with no duplicates. As the outline comes first, the loop can use indices 0 to
             // 43.
             for (int y = 1; y < 11; ++y) {
                 for (int x = 1; x < 11; ++x)
                     input.points.emplace_back(glm::vec3(float(x), float(y), 0));
             }
             input.loop = Loop(0, int(outline.size()));
             return input;
         },
         5848351981562747976u, 5848351981562747976u},
    };
    return cases;
}

TEST(TriangulationReferenceTest, PlainResultsAreTheRecordedOnes) {
    for (const ReferenceCase& c : Cases()) {
        const Input input = c.make();
        // The loop is not passed on here, so its points count as a plain point set.
        Triangulator triangulator(input.points, input.normal);
        EXPECT_EQ(ResultHash(triangulator, input.points.size()), c.plainHash) << c.name;
    }
}

TEST(TriangulationReferenceTest, ConstrainedResultsAreTheRecordedOnes) {
    for (const ReferenceCase& c : Cases()) {
        const Input input = c.make();
        ConstrainedTriangulator triangulator(input.points, input.loop, input.normal);
        // Hashes only the input's own points, not the corners of the enclosing triangle that
        // follow them. The case name shows which input failed, and the remaining cases still run.
        EXPECT_EQ(ResultHash(triangulator, input.points.size()), c.constrainedHash) << c.name;
    }
}

}  // namespace

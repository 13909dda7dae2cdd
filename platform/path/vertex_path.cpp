/*
 * Walks a chain of cubic segments in small straight steps and drops a vertex whenever a full
 * spacing has been covered, keeping each vertex's cumulative straight-line distance from the
 * first. Queries by distance bring the value into the path's range, search the distance table for
 * the segment and work within it. The nearest-point query goes the other way: it scans the
 * segments and turns the best projection into a distance. AddVertex grows both arrays together, so
 * an index means the same vertex in each.
 */
#include "platform/path/vertex_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/path/bezier.h"

namespace engine {
namespace {

// The curve is walked in steps of a tenth of the spacing, so vertices land
// within a small fraction of the spacing of their true arc-length place.
constexpr float kStepsPerSpacing = 10.0f;
// Bounds the work on one very long segment; beyond it the steps become longer than a tenth of the
// spacing.
constexpr int kMaxStepsPerSegment = 100000;
constexpr float kMinSpacing = 1e-3f;
// A path never holds more vertices than this; longer paths get a wider spacing.
constexpr float kMaxVertices = 200000.0f;
// A last gap shorter than this part of the spacing moves the last vertex to
// the end instead of adding a sliver of a segment.
constexpr float kSliverFraction = 1e-3f;

Vector3 Place(const Matrix4& localToWorld, const Vector3& local) {
    return Vector3(localToWorld * Vector4(local, 1.0f));
}

}  // namespace

VertexPath::VertexPath(const std::vector<Vector3>& controlPoints, bool closed, float spacing,
                       const Matrix4& localToWorld)
    : _origin(Place(localToWorld, Vec3::zero)) {
    const int segments = Bezier::SegmentCount(int(controlPoints.size()), closed);
    // Too few points for a segment: the first, if there is one, becomes a lone vertex, the length
    // stays 0 and _closed stays false.
    if (segments == 0) {
        if (!controlPoints.empty()) AddVertex(Place(localToWorld, controlPoints.front()));
        return;
    }
    _closed = closed;
    // A Bézier curve of transformed control points is the transformed curve.
    std::vector<Vector3> world(controlPoints.size());
    float controlLength = 0.0f;
    for (size_t i = 0; i < controlPoints.size(); ++i) {
        world[i] = Place(localToWorld, controlPoints[i]);
        if (i > 0) controlLength += Vec3::Distance(world[i], world[i - 1]);
    }
    if (!(spacing >= kMinSpacing)) spacing = kMinSpacing;  // also catches NaN
    // A control polygon 400000 units long raises the spacing to at least 2, which is 400000 /
    // 200000.
    spacing = std::max(spacing, controlLength / kMaxVertices);
    const float step = spacing / kStepsPerSpacing;

    Vector3 previous = world.front();
    AddVertex(previous);
    // Carried over from one segment to the next, so the spacing runs on through the anchors
    // instead of starting again at each.
    float sinceLast = 0.0f;  // curve length walked since the last vertex
    Vector3 end = previous;
    for (int segment = 0; segment < segments; ++segment) {
        const std::array<Vector3, 4> s = Bezier::SegmentPoints(world, segment, closed);
        // The control polygon is at least as long as its curve, so dividing it by the step gives
        // enough pieces, up to the cap.
        const float net = Vec3::Distance(s[0], s[1]) + Vec3::Distance(s[1], s[2]) +
                          Vec3::Distance(s[2], s[3]);
        const int steps = std::clamp(int(std::ceil(net / step)), 1, kMaxStepsPerSegment);
        for (int k = 1; k <= steps; ++k) {
            const Vector3 point = Bezier::Evaluate(s, float(k) / float(steps));
            const float piece = Vec3::Distance(previous, point);
            // Coincident samples are skipped, as the direction below would divide by zero.
            if (piece > 0.0f) {
                // Vertices fall every `spacing` along this small piece of the curve.
                const Vector3 direction = (point - previous) / piece;
                // With spacing 1, 0.75 already walked and a piece of 0.5, count is int(1.25) = 1:
                // the vertex lands 0.25 into the piece and 0.25 is carried on.
                const int count = int((sinceLast + piece) / spacing);
                for (int j = 1; j <= count; ++j) {
                    AddVertex(previous + direction * (spacing * float(j) - sinceLast));
                }
                sinceLast = sinceLast + piece - spacing * float(count);
            }
            previous = point;
        }
        end = s[3];
    }
    // The size test gives a sampled path two vertices even when its curve has no length; the
    // indexing in the other branch and in SegmentAt depends on that.
    if (sinceLast > spacing * kSliverFraction || _vertices.size() < 2) {
        AddVertex(end);
    } else {
        _vertices.back() = end;
        // Moving the last vertex changes the length of its segment, so its distance is measured
        // again from the vertex before it.
        _distances.back() = _distances[_distances.size() - 2] +
                            Vec3::Distance(end, _vertices[_vertices.size() - 2]);
        _length = _distances.back();
    }
}

void VertexPath::AddVertex(const Vector3& vertex) {
    const float distance =
        _vertices.empty() ? 0.0f : _distances.back() + Vec3::Distance(_vertices.back(), vertex);
    _vertices.push_back(vertex);
    _distances.push_back(distance);
    _length = distance;
}

// [SECTION] Queries

float VertexPath::Resolve(float distance, EndOfPathInstruction end) const {
    // Also keeps Repeat from getting a period of 0.
    if (_length <= 0.0f) return 0.0f;
    switch (end) {
        case EndOfPathInstruction::Loop:
            return Mathf::Repeat(distance, _length);
        case EndOfPathInstruction::Reverse: {
            // One period is there and back. On a path of length 10, distance 13 is past the end
            // and becomes 20 - 13 = 7, while 25 wraps to 5.
            const float there = Mathf::Repeat(distance, 2.0f * _length);
            return there > _length ? 2.0f * _length - there : there;
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return Mathf::Clamp(distance, 0.0f, _length);
}

// Needs at least two vertices, which both callers check first.
int VertexPath::SegmentAt(float distance, float& fraction) const {
    // Finds the first vertex beyond the distance, so the segment starts one earlier. With vertices
    // at 0, 1 and 2, distance 1.25 gives segment 1 and fraction 0.25; distance 2 runs off the
    // table and is clamped to segment 1, fraction 1.
    const auto after = std::upper_bound(_distances.begin(), _distances.end(), distance);
    const int last = int(_vertices.size()) - 2;
    const int segment = std::clamp(int(after - _distances.begin()) - 1, 0, last);
    const float length = _distances[size_t(segment) + 1] - _distances[size_t(segment)];
    fraction = length > 0.0f ? Mathf::Clamp01((distance - _distances[size_t(segment)]) / length) : 0.0f;
    return segment;
}

Vector3 VertexPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
    if (_vertices.empty()) return _origin;
    if (_vertices.size() == 1) return _vertices.front();
    float fraction;
    const int segment = SegmentAt(Resolve(distance, end), fraction);
    const Vector3& a = _vertices[size_t(segment)];
    return a + (_vertices[size_t(segment) + 1] - a) * fraction;
}

Vector3 VertexPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
    if (_vertices.size() < 2) return Vec3::forward;
    float fraction;
    const int segment = SegmentAt(Resolve(distance, end), fraction);
    const Vector3 direction =
        Vec3::Normalize(_vertices[size_t(segment) + 1] - _vertices[size_t(segment)]);
    // Coincident vertices have no direction, and a rotation needs one to look along.
    return direction == Vec3::zero ? Vec3::forward : direction;
}

Quaternion VertexPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
    return Quat::LookRotation(GetDirectionAtDistance(distance, end), Vec3::up);
}

float VertexPath::GetClosestDistanceAlongPath(const Vector3& point) const {
    if (_vertices.size() < 2) return 0.0f;
    float best = std::numeric_limits<float>::infinity();
    float bestDistance = 0.0f;
    for (size_t i = 0; i + 1 < _vertices.size(); ++i) {
        const Vector3& a = _vertices[i];
        const Vector3 ab = _vertices[i + 1] - a;
        const float squared = glm::dot(ab, ab);
        // Projects the point onto the segment and clamps to its ends; a segment without length
        // counts as its start.
        const float t = squared > 0.0f ? Mathf::Clamp01(glm::dot(point - a, ab) / squared) : 0.0f;
        const float gap = Vec3::SqrMagnitude(a + ab * t - point);
        // The strict comparison keeps the earliest segment, and so the smaller distance, on a tie.
        if (gap < best) {
            best = gap;
            bestDistance = _distances[i] + (_distances[i + 1] - _distances[i]) * t;
        }
    }
    return bestDistance;
}

Vector3 VertexPath::GetClosestPointOnPath(const Vector3& point) const {
    // Stop matters here: wrapping would turn a distance equal to the full length into 0 and swap
    // the end of an open path for its start.
    return GetPointAtDistance(GetClosestDistanceAlongPath(point), EndOfPathInstruction::Stop);
}

}  // namespace engine

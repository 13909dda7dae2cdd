/*
 * Builds a glyph's distance field by brute force. The contours become one list of segments, and
 * each pixel centre is measured against all of them. The nearest segment gives the distance and
 * the winding number its sign, so the cost grows with pixels times segments.
 */
#include "platform/ui/glyph_distance_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::vector<uint8_t> GlyphDistanceField(const std::vector<std::vector<Vector2>>& contours,
                                        int width, int height, float spread) {
    struct Segment {
        Vector2 a, b;
    };
    std::vector<Segment> segments;
    for (const std::vector<Vector2>& contour : contours) {
        for (size_t i = 0; i + 1 < contour.size(); ++i) segments.push_back({contour[i], contour[i + 1]});
        // A contour that already ends on its first point needs no closing segment.
        if (contour.size() > 2 && contour.back() != contour.front()) {
            segments.push_back({contour.back(), contour.front()});  // contours close on themselves
        }
    }
    std::vector<uint8_t> field(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0);
    // With a spread of 6, 3 pixels inside gives 128 + 64 = 192, and 6 pixels outside gives 0.
    const float perPixel = 128.0f / spread;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vector2 p(float(x) + 0.5f, float(y) + 0.5f);
            float nearest = std::numeric_limits<float>::max();
            int winding = 0;
            for (const Segment& s : segments) {
                const Vector2 edge = s.b - s.a;
                const float lengthSquared = glm::dot(edge, edge);
                // A zero-length segment counts as a point, which avoids dividing by zero.
                const float t = lengthSquared > 0.0f
                                    ? std::clamp(glm::dot(p - s.a, edge) / lengthSquared, 0.0f, 1.0f)
                                    : 0.0f;
                const Vector2 offset = p - (s.a + edge * t);
                // Compared as squares, so one square root per pixel is enough.
                nearest = std::min(nearest, glm::dot(offset, offset));
                // Crossings of the ray from p toward +x, counted by direction.
                if ((s.a.y <= p.y) != (s.b.y <= p.y)) {
                    // The half-open test above counts a shared vertex once and skips horizontal
                    // edges, so edge.y is not zero here.
                    const float crossX = s.a.x + (p.y - s.a.y) * edge.x / edge.y;
                    if (crossX > p.x) winding += s.b.y > s.a.y ? 1 : -1;
                }
            }
            const float distance = std::sqrt(nearest) * (winding != 0 ? 1.0f : -1.0f);
            field[size_t(y) * size_t(width) + size_t(x)] =
                uint8_t(std::clamp(128.0f + distance * perPixel, 0.0f, 255.0f));
        }
    }
    return field;
}

}  // namespace engine

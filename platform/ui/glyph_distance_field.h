#pragma once
// The signed distance field of a glyph (used by Font only): for every pixel
// centre, the distance to the outline, positive inside (non-zero winding),
// stored as 128 + distance × 128 / spread and clamped to a byte, so the
// outline is at 128 and the field fades out `spread` pixels away from it.
// Outlines come as closed polylines, curves already flattened, so faces with
// cubic (CFF) outlines work as well as TrueType ones.

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace engine {

/// Contours in field pixels (x right, y down, from the field's top-left corner).
std::vector<uint8_t> GlyphDistanceField(const std::vector<std::vector<Vector2>>& contours,
                                        int width, int height, float spread);

}  // namespace engine

/*
 * Formats a point as its coordinates and bin, without its index.
 */
#include "fracture/geometry/triangulation_point.h"

#include "fracture/geometry/vector_text.h"

std::string TriangulationPoint::ToString() const {
    return VectorText(coords) + " -> " + std::to_string(bin);
}

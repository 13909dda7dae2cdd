/*
 * Builds an edge's text form; a missing triangle prints as T-1.
 */
#include "fracture/geometry/edge_constraint.h"

std::string EdgeConstraint::ToString() const {
    return "Edge: T" + std::to_string(t1) + "->T" + std::to_string(t2) + " (V" +
           std::to_string(v1) + "->V" + std::to_string(v2) + ")";
}

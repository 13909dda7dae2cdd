#pragma once
// Procedural closed meshes for fracture tests, benchmarks and the authoring
// tool. Every triangle is wound so that (b - a) × (c - a) points outwards; one
// submesh. Faces meeting at a hard edge have their own vertices at the same
// positions, as exported models do.

#include "fracture/geometry/mesh_data.h"

namespace PrimitiveMeshes {

/// Unit cube centred at the origin: 8 shared corner vertices, 12 triangles.
MeshData Box();

/// Unit cube centred at the origin with separate vertices per face (24).
MeshData SeparateFaceBox();

/// Sphere of the given radius at the origin from `slices` meridians and `stacks`
/// bands: slices × (2·stacks − 2) triangles; the uv seam and poles duplicate
/// vertices.
MeshData Sphere(int slices, int stacks, float radius = 0.5f);

/// Cylinder along y, centred at the origin, radius 0.5, height 1, with
/// `segments` sides and fan caps around a centre vertex.
MeshData Cylinder(int segments);

/// L-shaped block: the footprint x, z ∈ [-1, 1] without the quarter x, z > 0,
/// from y = 0 to `height`. Each unit of the footprint is a cellsPerUnit ×
/// cellsPerUnit grid on the roof and floor, and the walls are `rows` rows high,
/// so the triangle count grows with both (cellsPerUnit 1, rows 1: 28 triangles;
/// 8 and 32: 4864, a building).
MeshData LBlock(int cellsPerUnit = 1, int rows = 1, float height = 1.0f);

}  // namespace PrimitiveMeshes

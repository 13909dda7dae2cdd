#pragma once
// Low-poly geometry built in code: MeshBuilder collects faceted triangles
// (each face its own vertices and normal, the flat-shaded look of the game)
// with per-vertex colours, and knows a few unit primitives to place with a
// transform: meshes made at run time (markers, debug shapes, tests). Authored
// models are baked to .mesh files by artillery-author.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render/mesh.h"

namespace engine {

/// Unit shapes centred at the origin: Box 1×1×1; Sphere (icosphere) of
/// diameter 1; Cylinder and Cone of diameter 1 and height 1 along y; Wedge, a
/// roof-like prism (base 1 wide at y = −0.5, ridge at y = 0.5, along z);
/// Plane, 1×1 in x-z facing up.
enum class PrimitiveShape { Box, Sphere, Cylinder, Cone, Wedge, Plane };

struct PrimitiveOptions {
    int segments = 8;       // around the axis (Cylinder, Cone)
    int subdivisions = 1;   // Sphere: 0 is an icosahedron, each step splits faces in four
    float topScale = 1.0f;  // Cylinder: radius of the top relative to the bottom
    float jitter = 0.0f;    // moves each corner randomly up to this far (rocks)
    uint32_t seed = 1;      // of the jitter
};

class MeshBuilder {
public:
    /// Where the next shapes go (local → mesh space).
    void SetTransform(const Matrix4& transform) { _transform = transform; }
    void SetColor(const Color& color) { _color = color; }
    /// The submesh (material slot) the next triangles belong to.
    void SetSubMesh(int subMesh) { _subMesh = subMesh < 0 ? 0 : subMesh; }

    /// One face, clockwise seen from the front (the engine's winding).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& uvA = {},
                     const Vector2& uvB = {}, const Vector2& uvC = {});
    void AddPrimitive(PrimitiveShape shape, const PrimitiveOptions& options = {});

    /// The mesh so far (with colours when `withColors`).
    MeshPtr Build(std::string name, bool withColors = true) const;
    size_t TriangleCount() const { return _triangleCount; }

private:
    /// A face of a convex shape around the origin: turned to face away from it.
    void AddConvexFace(Vector3 a, Vector3 b, Vector3 c, Vector2 uvA, Vector2 uvB, Vector2 uvC);

    Matrix4 _transform{1.0f};
    Color _color = Colors::white;
    int _subMesh = 0;
    std::vector<Vertex> _vertices;
    std::vector<Color> _colors;
    std::vector<std::vector<uint32_t>> _triangles{1};
    size_t _triangleCount = 0;
};

/// A primitive on its own, white, one submesh.
MeshPtr CreatePrimitiveMesh(PrimitiveShape shape, const PrimitiveOptions& options = {});

}  // namespace engine

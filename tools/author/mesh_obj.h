#pragma once
// Wavefront OBJ reading and writing for the authoring tool's fracture
// experiments. Reading keeps positions, texture coordinates and normals (faces
// without normals get their flat face normal, without uvs a zero uv) and
// triangulates polygons as fans; every face goes to submesh 0.

#include <filesystem>
#include <istream>
#include <string>

#include "fracture/geometry/mesh_data.h"

namespace author {

/// Reads an OBJ file. On failure returns false with `error` naming the file and
/// line ("walls.obj:12: face index 40 out of range (30 positions)").
bool ReadObj(const std::filesystem::path& path, MeshData& mesh, std::string& error);
/// Reads OBJ text from a stream; `name` stands for the file in messages.
bool ReadObj(std::istream& in, const std::string& name, MeshData& mesh, std::string& error);

/// Writes the mesh with one group per submesh ("surface", then "cut_face").
bool WriteObj(const std::filesystem::path& path, const MeshData& mesh, std::string& error);

}  // namespace author

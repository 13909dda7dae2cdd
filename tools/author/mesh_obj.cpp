/*
 * Converts between Wavefront OBJ text and MeshData. Reading collects positions, uvs and normals in
 * file order, resolves each face's corners against the lists read so far, and merges equal corners
 * into shared vertices of a single submesh. Writing gives each submesh its own named group, but
 * the reader skips group lines, so a mesh written with two submeshes comes back with one. Failures
 * return false with a message in `error`; faults in a line's content also name its number.
 */
#include "tools/author/mesh_obj.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "fracture/geometry/math_utils.h"
#include "platform/content/mesh_file.h"

namespace author {

namespace {

// The corner "1//3" becomes position 0, uv -1, normal 2. Position is mandatory, so an accepted
// corner never keeps -1 there.
struct ObjCorner {
    int position = -1, uv = -1, normal = -1;  // zero-based; -1 = not given
};

/// Resolves a 1-based (or negative, counted from the end) OBJ index.
bool ResolveIndex(const std::string& text, size_t count, int& index) {
    char* end = nullptr;
    // With 8 entries read, "1" gives 0, "8" gives 7 and "-1" gives 7, while "9" and "-9" fall
    // outside and fail. Zero names nothing in OBJ, and trailing characters or empty text are
    // refused too.
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value == 0) return false;
    const long resolved = value > 0 ? value - 1 : long(count) + value;
    if (resolved < 0 || resolved >= long(count)) return false;
    index = int(resolved);
    return true;
}

}  // namespace

// When the file cannot be opened, `mesh` keeps its old contents; past that point the stream
// overload resets it.
bool ReadObj(const std::filesystem::path& path, MeshData& mesh, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot open";
        return false;
    }
    return ReadObj(in, path.string(), mesh, error);
}

// A fault in a line stops the read at once and can leave `mesh` partly filled, so callers must use
// it only when this returns true.
bool ReadObj(std::istream& in, const std::string& name, MeshData& mesh, std::string& error) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    mesh = MeshData{};
    mesh.submeshes.resize(1);
    // The normal's value is part of the key because corners without a normal all carry index -1.
    // By indices alone, two faces meeting at a position would share the first face's normal and
    // lose their flat shading.
    std::map<std::tuple<int, int, int, glm::vec3::value_type, glm::vec3::value_type,
                        glm::vec3::value_type>,
             uint32_t>
        vertices;

    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        const std::string where = name + ":" + std::to_string(lineNumber) + ": ";
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        if (kind == "v" || kind == "vn" || kind == "vt") {
            glm::vec3 value(0.0f);
            // Further numbers on the line, such as a third texture coordinate, are ignored.
            const int needed = kind == "vt" ? 2 : 3;
            for (int i = 0; i < needed; ++i) {
                if (!(words >> value[i])) {
                    error = where + "'" + kind + "' needs " + std::to_string(needed) + " numbers";
                    return false;
                }
            }
            for (int i = 0; i < needed; ++i) {
                if (!std::isfinite(value[i]) || std::abs(value[i]) > engine::kMaxMeshCoordinate) {
                    error = where + "'" + kind + "' values must be finite and within " +
                            std::to_string(int(engine::kMaxMeshCoordinate)) + " of the origin";
                    return false;
                }
            }
            if (kind == "v") positions.push_back(value);
            if (kind == "vn") normals.push_back(value);
            if (kind == "vt") uvs.emplace_back(value.x, value.y);
            continue;
        }
        if (kind != "f") continue;  // groups, materials and smoothing do not matter here

        std::vector<ObjCorner> corners;
        for (std::string item; words >> item;) {
            std::array<std::string, 3> parts;
            size_t part = 0;
            for (char c : item) {
                if (c == '/') {
                    // Stopping here keeps a corner like "1/2/3/4" from writing past the three
                    // parts; `part` stays at 3, which the test below rejects.
                    if (++part > 2) break;
                } else {
                    parts[part] += c;
                }
            }
            ObjCorner corner;
            const bool ok = ResolveIndex(parts[0], positions.size(), corner.position) &&
                            (parts[1].empty() || ResolveIndex(parts[1], uvs.size(), corner.uv)) &&
                            (parts[2].empty() || ResolveIndex(parts[2], normals.size(), corner.normal));
            if (!ok || part > 2) {
                error = where + "face corner '" + item + "' is not a valid index (" +
                        std::to_string(positions.size()) + " positions, " +
                        std::to_string(uvs.size()) + " uvs, " + std::to_string(normals.size()) +
                        " normals so far)";
                return false;
            }
            corners.push_back(corner);
        }
        if (corners.size() < 3) {
            error = where + "a face needs at least 3 corners";
            return false;
        }
        const glm::vec3 p0 = positions[size_t(corners[0].position)];
        const glm::vec3 faceNormal = MathUtils::Normalize(
            glm::cross(positions[size_t(corners[1].position)] - p0,
                       positions[size_t(corners[2].position)] - p0));
        // Returns the mesh index of a corner, appending a vertex the first time its key is seen.
        // The three arrays grow together, so one index serves them all.
        auto vertex = [&](const ObjCorner& c) {
            const glm::vec3 n = c.normal >= 0 ? normals[size_t(c.normal)] : faceNormal;
            const auto key = std::tuple(c.position, c.uv, c.normal, n.x, n.y, n.z);
            const auto [found, inserted] = vertices.try_emplace(key, uint32_t(mesh.positions.size()));
            if (inserted) {
                mesh.positions.push_back(positions[size_t(c.position)]);
                mesh.normals.push_back(n);
                mesh.uvs.push_back(c.uv >= 0 ? uvs[size_t(c.uv)] : glm::vec2(0.0f));
            }
            return found->second;
        };
        // Fans the polygon from its first corner: four corners give (0, 1, 2) and (0, 2, 3). This
        // suits convex faces and keeps their winding.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            mesh.submeshes[0].insert(mesh.submeshes[0].end(),
                                     {vertex(corners[0]), vertex(corners[i]), vertex(corners[i + 1])});
        }
    }
    if (mesh.submeshes[0].empty()) {
        error = name + ": no faces";
        return false;
    }
    mesh.RecalculateBounds();
    return true;
}

bool WriteObj(const std::filesystem::path& path, const MeshData& mesh, std::string& error) {
    std::ofstream out(path);
    if (!out) {
        error = path.string() + ": cannot write";
        return false;
    }
    char line[160];
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        const glm::vec3 n = mesh.normals[i];
        const glm::vec2 uv = mesh.uvs[i];
        // Nine significant digits bring a float back exactly. Eight numbers of up to 15 characters
        // plus the separators stay under the 160 of `line`.
        std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\nvt %.9g %.9g\nvn %.9g %.9g %.9g\n",
                      double(p.x), double(p.y), double(p.z), double(uv.x), double(uv.y),
                      double(n.x), double(n.y), double(n.z));
        out << line;
    }
    const char* groups[] = {"surface", "cut_face"};
    for (size_t s = 0; s < mesh.submeshes.size(); ++s) {
        out << "g " << (s < 2 ? groups[s] : ("submesh" + std::to_string(s)).c_str()) << "\n";
        const auto& list = mesh.submeshes[s];
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            out << "f";
            for (size_t k = 0; k < 3; ++k) {
                // Each vertex wrote one v, one vt and one vn, so the same 1-based number serves
                // all three.
                const uint32_t v = list[t + k] + 1;
                out << ' ' << v << '/' << v << '/' << v;
            }
            out << "\n";
        }
    }
    if (!out) {
        error = path.string() + ": write failed";
        return false;
    }
    return true;
}

}  // namespace author

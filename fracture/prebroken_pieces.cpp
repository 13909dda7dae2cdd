/*
 * Works on fragments in two passes over plain mesh data. Settle first rejects a piece that is
 * broken, then joins pieces without a collider into neighbours, one per turn, until none is left.
 * Support then reads the settled list and builds a graph upward from the ground. Both take their
 * geometry from FragmentContacts, whose contacts name pieces by index, so the data list must stay
 * parallel to the piece list. Run Settle before Support: the indices in the graph are positions in
 * the final list.
 */
#include "fracture/prebroken_pieces.h"

#include <algorithm>
#include <cstdio>

#include "fracture/fragmenter.h"
#include "fracture/geometry/fragment_contacts.h"
#include "fracture/geometry/mesh_metrics.h"
#include "fracture/mesh_conversion.h"

namespace PrebrokenPieces {

namespace {

// Entry i belongs to pieces[i]; callers index both lists with the same number.
std::vector<MeshData> DataOf(const std::vector<PrebrokenPiece>& pieces) {
    std::vector<MeshData> data;
    data.reserve(pieces.size());
    for (const PrebrokenPiece& piece : pieces)
        data.push_back(MeshConversion::ToMeshData(*piece.mesh));
    return data;
}

// The order matters: coordinates that are not numbers would spoil the later measurements, and a
// signed volume means something only for a closed surface.
void Check(const PrebrokenPiece& piece, const MeshData& data) {
    if (const size_t broken = MeshMetrics::NanVertexCount(data); broken > 0) {
        throw PrebrokenPieceError(piece.name + " has " + std::to_string(broken) +
                                  " vertices that are not numbers");
    }
    if (const size_t open = MeshMetrics::OpenEdgeCount(data); open > 0) {
        throw PrebrokenPieceError(piece.name + " is not closed (" + std::to_string(open) +
                                  " open edges)");
    }
    // Written as a negated comparison so that a volume that is not a number fails too, along with
    // zero and the negative volume of an inside-out surface.
    if (const double volume = MeshMetrics::SignedVolume(data); !(volume > 0.0)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", volume);
        throw PrebrokenPieceError(piece.name + " encloses no volume (" + text + ")");
    }
}

/// `into` with `part` appended: vertices, colours and each submesh. Both are
/// closed, so the result is a closed surface of two shells.
engine::MeshPtr Joined(const engine::Mesh& into, const engine::Mesh& part) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = into.name;
    std::vector<engine::Vertex> vertices = into.Vertices();
    vertices.insert(vertices.end(), part.Vertices().begin(), part.Vertices().end());
    // Part's indices move up by the vertices already there: with 8 vertices in `into`, index 2 of
    // `part` becomes 10.
    const auto offset = uint32_t(into.Vertices().size());
    std::vector<engine::Color> colors;
    // When only one mesh has colours the other is filled with white, so that there is one colour
    // per vertex after joining.
    if (!into.Colors().empty() || !part.Colors().empty()) {
        auto colorsOf = [](const engine::Mesh& m) {
            return m.Colors().empty()
                       ? std::vector<engine::Color>(m.Vertices().size(), engine::Color(1.0f))
                       : m.Colors();
        };
        colors = colorsOf(into);
        const std::vector<engine::Color> more = colorsOf(part);
        colors.insert(colors.end(), more.begin(), more.end());
    }
    mesh->SetVertices(std::move(vertices));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    const int subMeshes = std::max(into.SubMeshCount(), part.SubMeshCount());
    mesh->SetSubMeshCount(subMeshes);
    for (int s = 0; s < subMeshes; ++s) {
        std::vector<uint32_t> triangles;
        if (s < into.SubMeshCount()) triangles = into.Triangles(s);
        if (s < part.SubMeshCount()) {
            for (uint32_t index : part.Triangles(s)) triangles.push_back(index + offset);
        }
        mesh->SetTriangles(std::move(triangles), s);
    }
    mesh->RecalculateBounds();
    return mesh;
}

/// The piece that shares the most face with `piece`, or -1.
int MostTouching(const std::vector<FragmentContact>& contacts, int piece) {
    // Starting at zero with a strict comparison leaves out contacts without area; of two equal
    // areas the earlier contact wins.
    int best = -1;
    float bestArea = 0.0f;
    for (const FragmentContact& contact : contacts) {
        if (contact.a != piece && contact.b != piece) continue;
        if (contact.area > bestArea) {
            bestArea = contact.area;
            best = contact.a == piece ? contact.b : contact.a;
        }
    }
    return best;
}

}  // namespace

void Settle(std::vector<PrebrokenPiece>& pieces, std::vector<std::string>& notes) {
    std::vector<MeshData> data = DataOf(pieces);
    for (size_t i = 0; i < pieces.size(); ++i) Check(pieces[i], data[i]);
    while (true) {
        const auto small = std::find_if(pieces.begin(), pieces.end(),
                                        [](const PrebrokenPiece& p) { return !p.hasCollider; });
        if (small == pieces.end()) return;
        const int index = int(small - pieces.begin());
        // Contacts are found anew each turn, because the last merge changed a mesh and shifted the
        // indices behind the erased piece.
        const int neighbour = MostTouching(FragmentContacts::Find(data), index);
        if (neighbour < 0) {
            throw PrebrokenPieceError(small->name + " is too small or too flat for a collider (" +
                                      std::to_string(data[size_t(index)].VertexCount()) +
                                      " vertices) and touches no other fragment to be merged into, "
                                      "so no blast could free it");
        }
        PrebrokenPiece& into = pieces[size_t(neighbour)];
        into.mesh = Joined(*into.mesh, *small->mesh);
        data[size_t(neighbour)] = MeshConversion::ToMeshData(*into.mesh);
        // The joined piece may still not qualify; it is then picked up by a later turn and merged
        // onward. Each turn removes one piece, so the loop ends.
        into.hasCollider = Fragmenter::GetsCollider(data[size_t(neighbour)]);
        // The note comes before the erase, which invalidates both `small` and `into`.
        notes.push_back(small->name + " (too small or flat for a collider) is merged into " +
                        into.name);
        pieces.erase(small);
        data.erase(data.begin() + index);
    }
}

PrebrokenSupport Support(const std::vector<PrebrokenPiece>& pieces, float baseHeight) {
    const std::vector<MeshData> data = DataOf(pieces);
    const FragmentContactOptions options;
    const std::vector<FragmentContact> contacts = FragmentContacts::Find(data, options);
    const std::vector<float> ground = FragmentContacts::GroundArea(data, baseHeight, options);
    PrebrokenSupport support;
    std::vector<uint8_t> standing(pieces.size(), 0);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A touch on the ground smaller than the minimum area does not count as standing.
        if (ground[i] >= options.minimumArea) {
            support.grounded.push_back(int(i));
            standing[i] = 1;
        }
        const engine::Bounds& bounds = pieces[i].mesh->GetBounds();
        support.heights.push_back(bounds.center.y - baseHeight);
    }
    for (const FragmentContact& contact : contacts) {
        // Both tests can hold for one contact; interlocking pieces then get a pair in each
        // direction.
        if (contact.aOnB >= options.minimumArea)
            support.restsOn.insert(support.restsOn.end(), {contact.a, contact.b});
        if (contact.bOnA >= options.minimumArea)
            support.restsOn.insert(support.restsOn.end(), {contact.b, contact.a});
    }
    // Which pieces stand as made: up from the ground through what lies on what.
    auto spread = [&] {
        // One pass over the pairs, true when it made a piece stand. Pairs come in no useful order,
        // so callers repeat it: with 0 standing and pairs (2,1), (1,0), the first pass raises 1,
        // the second raises 2 and the third returns false.
        bool grew = false;
        for (size_t k = 0; k + 1 < support.restsOn.size(); k += 2) {
            const auto upper = size_t(support.restsOn[k]), lower = size_t(support.restsOn[k + 1]);
            if (standing[lower] && !standing[upper]) standing[upper] = grew = 1;
        }
        return grew;
    };
    while (spread()) {
    }
    // A piece held only by steep faces leans on a standing neighbour, the one
    // it shares the most face with.
    for (bool leaned = true; leaned;) {
        leaned = false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (standing[i]) continue;
            const FragmentContact* best = nullptr;
            for (const FragmentContact& contact : contacts) {
                const size_t other = size_t(contact.a == int(i) ? contact.b : contact.a);
                if ((contact.a == int(i) || contact.b == int(i)) && standing[other] &&
                    (!best || contact.area > best->area)) {
                    best = &contact;
                }
            }
            // No neighbour stands yet. A later round tries again if another piece has leaned
            // meanwhile; a piece that never touches a standing one gets no pair here.
            if (!best) continue;
            support.restsOn.insert(support.restsOn.end(),
                                   {int(i), best->a == int(i) ? best->b : best->a});
            standing[i] = 1;
            leaned = true;
            // Spreading at once lets pieces that lie on this one stand through their own pairs
            // instead of being given a lean as well.
            while (spread()) {
            }
        }
    }
    return support;
}

}  // namespace PrebrokenPieces

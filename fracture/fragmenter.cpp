/*
 * Takes the mesh of a source object, has the geometry code cut it and turns the pieces into scene
 * objects. Fracture, FractureAsync and Slice begin with SourceMeshData, which ends the job early
 * when there is nothing to cut, while CreateFragment is handed a finished piece. All four end in
 * FragmentFactory, which reads the source's scale, mass and colours in its constructor and then
 * builds clones one by one. A counter passed by reference runs through the Create calls of a job
 * and numbers the names. The factory holds references to the template and the parent, so both must
 * outlive it.
 */
#include "fracture/fragmenter.h"

#include <optional>
#include <utility>
#include <vector>

#include "fracture/geometry/fracture_cutter.h"
#include "fracture/geometry/fracture_log.h"
#include "fracture/geometry/mesh_slicer.h"
#include "fracture/geometry/mesh_utils.h"
#include "fracture/guid.h"
#include "fracture/mesh_conversion.h"
#include "fracture/vertex_color_transfer.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/mesh_filter.h"

namespace Fragmenter {
namespace {

// Null when the filter or its mesh is missing. The pointer is borrowed from the filter, so don't
// keep it across a change of that mesh.
const engine::Mesh* SourceMesh(const engine::GameObject& source) {
    const auto* filter = source.GetComponent<engine::MeshFilter>();
    return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

/// The source mesh as the cutting loop reads it; nothing when there is none
/// or it cannot be cut (a line names the problem).
std::optional<MeshData> SourceMeshData(const engine::GameObject& source) {
    const engine::Mesh* mesh = SourceMesh(source);
    // A missing mesh ends the job silently; only a mesh that fails Validate, which reports success
    // as an empty string, is logged.
    if (!mesh) return std::nullopt;
    MeshData data = MeshConversion::ToMeshData(*mesh);
    if (const std::string problem = data.Validate(); !problem.empty()) {
        FractureLog::Warning("cannot fracture \"" + source.Name() + "\": mesh \"" + mesh->name +
                             "\": " + problem);
        return std::nullopt;
    }
    return data;
}

// The callable captures nothing, so a cutter can keep it over many frames without holding a stale
// reference.
RandomRange SharedRandom() {
    return [](float min, float max) { return engine::Random::Range(min, max); };
}

/// Makes the fragment objects of one source: what they share is read once.
class FragmentFactory {
public:
    FragmentFactory(engine::GameObject& source, engine::GameObject& fragmentTemplate,
                    engine::Transform& parent)
        : _template(fragmentTemplate),
          _parent(parent),
          _localScale(source.transform().LocalScale()) {
        // Stays empty without a body, which CreateOne can tell apart from a mass of 0.
        if (const auto* body = source.GetComponent<engine::Rigidbody>()) _mass = body->Mass();
        if (const engine::Mesh* mesh = SourceMesh(source); mesh && !mesh->Colors().empty()) {
            _colors.emplace(*mesh);
        }
    }

    // With detection on, a piece can yield several objects: if the first piece falls into two
    // parts they take numbers 0 and 1, and the next piece starts at 2. With detection off a piece
    // makes exactly one object, even when it is empty.
    void Create(const FragmentData& piece, bool detectFloatingFragments, int& i) const {
        std::vector<MeshData> meshes;
        if (detectFloatingFragments) {
            meshes = MeshUtils::FindDisconnectedMeshes(piece.ToMesh());
        } else {
            meshes.push_back(piece.ToMesh());
        }
        for (const MeshData& mesh : meshes) CreateOne(mesh, i++);
    }

private:
    void CreateOne(const MeshData& data, int number) const {
        engine::GameObject& fragment = engine::Instantiate(_template, &_parent);
        fragment.SetName("Fragment" + std::to_string(number));
        // The clone adds no offset or rotation of its own: the parent alone places it, and only
        // the source's local scale is carried over.
        fragment.transform().SetLocalPositionAndRotation(engine::Vec3::zero,
                                                         engine::Quat::identity);
        fragment.transform().SetLocalScale(_localScale);

        engine::MeshPtr mesh = MeshConversion::ToMesh(data);
        mesh->name = Guid::NewGuid();
        if (_colors) _colors->Apply(*mesh);
        if (auto* filter = fragment.GetComponent<engine::MeshFilter>()) filter->mesh = mesh;

        if (!GetsCollider(data)) {
            FractureLog::Info("Ignore mesh");
        } else {
            auto* collider = fragment.AddComponent<engine::MeshCollider>();
            collider->SetConvex(true);
            collider->SetSharedMesh(mesh);
        }

        if (auto* body = fragment.GetComponent<engine::Rigidbody>()) {
            // Every fragment gets the full source mass, not a share of it: a source of mass 10 cut
            // into four pieces gives four bodies of 10.
            if (_mass) body->SetMass(*_mass);
            // Motion is not an authored field, so the clone starts at rest:
            // hand it the template's (the source's, when the template copied it).
            const auto* templateBody = _template.GetComponent<engine::Rigidbody>();
            if (templateBody && !body->IsKinematic()) {
                body->SetVelocity(templateBody->Velocity());
                body->SetAngularVelocity(templateBody->AngularVelocity());
            }
        }
        // Must stay last: with an inactive template, the clone's components first wake here and
        // find mesh, collider, mass and motion already set.
        fragment.SetActive(true);
    }

    engine::GameObject& _template;
    engine::Transform& _parent;
    engine::Vector3 _localScale;
    std::optional<float> _mass;  // the source body's; without one the template's stays
    std::optional<VertexColorTransfer> _colors;
};

}  // namespace

// The limit is inclusive: a mesh that isn't flat gets a collider with 20 vertices and none with
// 19.
bool GetsCollider(const MeshData& mesh) {
    return !IsFlatMesh(mesh) && int(mesh.VertexCount()) >= MIN_COLLIDER_VERTICES;
}

void Fracture(engine::GameObject& sourceObject, const FractureOptions& options,
              engine::GameObject& fragmentTemplate, engine::Transform& parent, bool /*saveToDisk*/,
              const std::string& /*saveFolderPath*/, bool isConvex) {
    const std::optional<MeshData> source = SourceMeshData(sourceObject);
    if (!source) return;
    // The MeshData argument selects the geometry core's overload, so this is not a recursive call.
    const std::vector<FragmentData> pieces =
        Fracture(*source, options.CutOptions(), SharedRandom(), isConvex);
    const FragmentFactory factory(sourceObject, fragmentTemplate, parent);
    int i = 0;
    for (const FragmentData& piece : pieces)
        factory.Create(piece, options.detectFloatingFragments, i);
}

// The parameters are taken by value because the routine outlives the call that starts it; a
// reference could dangle after the first wait.
engine::Routine FractureAsync(engine::Ref<engine::GameObject> sourceObject, FractureOptions options,
                              engine::Ref<engine::GameObject> fragmentTemplate,
                              engine::Ref<engine::Transform> parent, bool isConvex,
                              std::function<void()> onCompletion) {
    std::optional<MeshData> source;
    if (engine::GameObject* object = sourceObject.Get()) source = SourceMeshData(*object);
    // Leaves without a wait and without calling onCompletion, as does the exit after the cuts.
    if (!source) co_return;
    FractureCutter cutter(FragmentData(*source), options.CutOptions(), SharedRandom(), isConvex);
    // Releases the mesh data before the first wait instead of holding it through all the frames of
    // cutting.
    source.reset();
    while (!cutter.IsDone()) {
        cutter.CutNext();
        co_await engine::NextFrame();
    }

    // The objects may have been destroyed during the waits, so the handles are resolved again. No
    // wait follows, so these pointers hold until the routine ends.
    engine::GameObject* object = sourceObject.Get();
    engine::GameObject* prepared = fragmentTemplate.Get();
    engine::Transform* root = parent.Get();
    if (!object || !prepared || !root) co_return;
    // Built only now, so mass, scale and colours are those of the source after the last cut, while
    // the geometry dates from the first run.
    const FragmentFactory factory(*object, *prepared, *root);
    int i = 0;
    for (const FragmentData& piece : cutter.TakePieces()) {
        factory.Create(piece, options.detectFloatingFragments, i);
    }
    if (onCompletion) onCompletion();
}

void Slice(engine::GameObject& sourceObject, const engine::Vector3& sliceNormal,
           const engine::Vector3& sliceOrigin, const SliceOptions& options,
           engine::GameObject& fragmentTemplate, engine::Transform& parent) {
    const std::optional<MeshData> source = SourceMeshData(sourceObject);
    if (!source) return;
    const FragmentData piece(*source);
    FragmentData top, bottom;
    MeshSlicer::Slice(piece, sliceNormal, sliceOrigin, options.textureScale, options.textureOffset,
                      true, top, bottom);
    const FragmentFactory factory(sourceObject, fragmentTemplate, parent);
    int i = 0;
    factory.Create(top, options.detectFloatingFragments, i);
    factory.Create(bottom, options.detectFloatingFragments, i);
}

void CreateFragment(const FragmentData& fragmentMeshData, engine::GameObject& sourceObject,
                    engine::GameObject& fragmentTemplate, engine::Transform& parent,
                    bool /*saveToDisk*/, const std::string& /*saveFolderPath*/,
                    bool detectFloatingFragments, int& i) {
    // Builds a factory for this one piece, so the source's mass and colours are read again on each
    // call; `i` continues the caller's numbering.
    FragmentFactory(sourceObject, fragmentTemplate, parent)
        .Create(fragmentMeshData, detectFloatingFragments, i);
}

}  // namespace Fragmenter

/*
 * Turns a .prefab.json file into a shared Prefab whose template objects sit in a scene that is
 * never live, and copies that template on request. The registration at the end sends resource
 * loads of type Prefab to Build, which is entered again through the cache when a prefab contains
 * another.
 */
#include "platform/content/prefab.h"

#include "platform/content/content_fault.h"
#include "platform/content/resources.h"
#include "platform/content/scene_builder.h"
#include "platform/scene.h"

namespace engine {

namespace {
constexpr int kMaxPrefabChain = 16;
int prefabsBeingBuilt = 0;  // prefab files built inside one another (the game thread only)
}  // namespace

std::shared_ptr<Prefab> Prefab::Build(const ResourceSource& source) {
    // A prefab instancing a prefab instancing ...: refused past a depth, which
    // also ends a prefab that contains itself.
    if (prefabsBeingBuilt >= kMaxPrefabChain) {
        throw ContentFault({source.DisplayName(), "", "prefab",
                            "prefabs nested deeper than " + std::to_string(kMaxPrefabChain) +
                                " files (does a prefab contain itself?)"});
    }
    ++prefabsBeingBuilt;
    // Lowers the count on a throw as well; otherwise 16 failed builds would have every later
    // prefab refused.
    struct Leave {
        ~Leave() { --prefabsBeingBuilt; }
    } leave;
    std::shared_ptr<Prefab> prefab(new Prefab());
    prefab->_path = source.Path();
    prefab->_file = source.DisplayName();
    // Kept in the prefab because the builder holds pointers into it until BuildAll has read the
    // fields.
    prefab->_document = source.ReadJson();
    prefab->_template = std::make_unique<Scene>("Prefab " + source.Path(), /*live=*/false);
    SceneBuilder builder(source.Cache(), *prefab->_template);
    builder.PlanPrefab(prefab->_document, prefab->_file);
    builder.BuildAll();
    // PlanPrefab plans one object without a parent, so the front root is the file's "root".
    prefab->_root = &prefab->_template->RootTransforms().front()->gameObject();
    return prefab;
}

Prefab::~Prefab() = default;

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return Instantiate(prefab.Root(), parent);
}

GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Instantiate(prefab.Root(), position, rotation, parent);
}

namespace {

const bool prefabLoader =
    Resources::RegisterLoader<Prefab>("Prefab", {".prefab.json"}, &Prefab::Build);

}  // namespace
}  // namespace engine

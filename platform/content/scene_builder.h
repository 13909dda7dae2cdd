#pragma once
// Builds the objects of a scene or prefab file into a Scene that is not live
// (nothing is awoken), in three steps that a scene load spreads over frames:
//   plan    check the tree, expanding prefab instances (every type, field and
//           prefab is known before anything is created);
//   create  the objects and their components, parents first, in file order;
//   fields  set every authored field, references resolved now that all exist.
// Shared by scene loading, prefab templates and the validator; the content
// module's own machinery, not a game API.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/reflection.h"

namespace engine {

class ResourceCache;
class Scene;

class SceneBuilder {
public:
    /// Objects (children and prefab instances) nest at most this deep in a
    /// file; deeper content is refused, so planning never runs out of stack.
    static constexpr size_t kMaxNesting = 64;

    /// Builds into `scene`, which must not be live; resources come from `cache`.
    SceneBuilder(ResourceCache& cache, Scene& scene);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    /// Starts a scene file ({"objects": [...]}); `file` names it in messages.
    /// Documents must outlive the builder. Everything throws ContentFault.
    void BeginScene(const Json& document, const std::string& file);
    /// Plans the scene's next root objects, stopping once about `objectCount`
    /// objects (with their prefab instances' objects) have been planned.
    void PlanRoots(size_t objectCount);
    size_t RootCount() const;
    size_t RootsPlanned() const;
    /// Plans a prefab file ({"root": {...}}) at once.
    void PlanPrefab(const Json& document, const std::string& file);

    size_t ObjectCount() const;
    size_t FieldCount() const;
    size_t ObjectsCreated() const;
    size_t FieldsSet() const;

    /// Creates up to `count` more objects.
    void CreateObjects(size_t count);
    /// Sets up to `count` more fields, once every object exists. Throws ContentFault.
    void SetFields(size_t count);
    void BuildAll();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine

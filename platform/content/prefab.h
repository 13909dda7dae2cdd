#pragma once
// Prefab: a resource built from a .prefab.json file ("Prefabs/Bullets/bullet-classic"
// → resources/Prefabs/Bullets/bullet-classic.prefab.json). Its template object
// tree lives in a scene of its own that is never live, so no Awake runs on it;
// Instantiate copies the template into the live scene.
//
//   PrefabPtr shell = Resources::Load<Prefab>("Prefabs/Bullets/bullet-classic");
//   if (shell) Instantiate(*shell, position, rotation);
//
// Authored fields hold prefabs as PrefabPtr (a resource path, see
// resource_field.h) or as Ref<GameObject> written {"prefab": "Prefabs/..."},
// which names the template's root.

#include <memory>
#include <string>

#include "platform/game_object.h"
#include "platform/reflection.h"

namespace engine {

class ResourceSource;
class Scene;

class Prefab {
public:
    /// The resource loader: reads the file and builds the template.
    static std::shared_ptr<Prefab> Build(const ResourceSource& source);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    /// The resource path ("Prefabs/Bullets/bullet-classic").
    const std::string& Path() const { return _path; }
    /// The file, relative to the content folder, for messages.
    const std::string& File() const { return _file; }
    /// The template's root. Instantiate it; changing it changes later copies.
    GameObject& Root() const { return *_root; }
    /// The parsed file, from which scene files build their instances.
    const Json& Document() const { return _document; }

private:
    Prefab() = default;

    std::string _path;
    std::string _file;
    Json _document;
    std::unique_ptr<Scene> _template;
    GameObject* _root = nullptr;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

/// Copies the template into the scene of `parent` (or the live scene).
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine

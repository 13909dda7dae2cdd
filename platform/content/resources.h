#pragma once
// Resources: loading content by path relative to <contentDir>/resources/
// ("Prefabs/Bullets/bullet-classic", "Sounds/pop"), the path without its file
// extension. Each resource is loaded once and shared; a missing one is an
// empty result and one debug line, so the caller just skips its effect. Paths
// never leave the content folder.
//
//   auto shell = Resources::Load<Prefab>("Prefabs/Bullets/bullet-classic");
//   if (shell) Instantiate(*shell, muzzle.Position(), muzzle.Rotation());
//
// Modules add the loaders of their own types at static initialisation, in
// their .cpp:
//
//   static const bool registered = Resources::RegisterLoader<AudioClip>(
//       "AudioClip", {".wav", ".ogg"}, [](const ResourceSource& source) {
//           return DecodeClip(source.ReadBytes(), source.DisplayName());
//       });
//
// Loaders throw ContentError (or call source.Fail) on a malformed file; the
// game then gets an empty result and one error line naming the file.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/resource_loaders.h"
#include "platform/content/resource_source.h"

namespace engine {

class ProjectSettings;
class ResourceCache;

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, typeid(T)));
    }
    static std::shared_ptr<void> Load(std::string_view path, std::type_index type);
    /// True when the path names a file of any registered resource type.
    static bool Exists(std::string_view path);

    template <class T>
    static bool RegisterLoader(std::string typeName, std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const ResourceSource&)> load) {
        ResourceLoaders::Register({typeid(T), std::move(typeName), std::move(extensions),
                                   [load = std::move(load)](const ResourceSource& source) {
                                       return std::shared_ptr<void>(load(source));
                                   }});
        return true;
    }

    /// Drops resources nothing holds any more (call after a scene switch).
    static void UnloadUnused();
    /// Drops everything (tests; content changed on disk).
    static void Clear();

    /// Tags and layer names of the running content; the built-ins, with an
    /// error line, when its settings.json is malformed.
    static const ProjectSettings& Settings();

    /// The cache of the running engine's content folder.
    static ResourceCache& Cache();
    /// The shared cache, pointed at `contentDir` (scene loading). Pointing it at
    /// another folder drops what it held and names the game's layers (Layers)
    /// after that folder's settings.json; an empty path forgets the content.
    static ResourceCache& CacheFor(const std::filesystem::path& contentDir);
};

}  // namespace engine

#pragma once
// The table of resource loaders, keyed by the resource type. Each module
// registers the loaders of its own types at static initialisation (through
// Resources::RegisterLoader), so adding a type touches no shared file.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class ResourceSource;

struct ResourceLoader {
    std::type_index type = typeid(void);
    std::string typeName;  // for messages: "Mesh", "Prefab"
    /// File name endings tried in order after the resource path (".prefab.json").
    std::vector<std::string> extensions;
    /// Reads the file; throws ContentError (ContentFault) when it is malformed.
    std::function<std::shared_ptr<void>(const ResourceSource&)> load;
};

class ResourceLoaders {
public:
    static void Register(ResourceLoader loader);
    static std::vector<const ResourceLoader*> All();
    /// The loaders of a type, in registration order.
    static std::vector<const ResourceLoader*> For(std::type_index type);
    /// The loader whose extension ends the file name (the longest such ending
    /// wins: "x.prefab.json" is a prefab, not plain JSON), or null.
    static const ResourceLoader* ForFileName(std::string_view fileName, std::string* extension);
};

}  // namespace engine

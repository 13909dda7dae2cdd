#pragma once
// What a resource loader is given: the resource path, the file found for it,
// readers that fail with the file's name, and the cache for the resources this
// one is made of (a material's texture).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/reflection.h"

namespace engine {

class ResourceCache;

class ResourceSource {
public:
    ResourceSource(ResourceCache& cache, std::string path, std::filesystem::path file,
                   std::string displayName);

    /// "Prefabs/Bullets/bullet-classic"
    const std::string& Path() const { return _path; }
    const std::filesystem::path& File() const { return _file; }
    /// The file relative to the content folder, for messages.
    const std::string& DisplayName() const { return _displayName; }

    std::string ReadText() const;
    std::vector<uint8_t> ReadBytes() const;
    /// The file as JSON; a syntax error names its line and column.
    Json ReadJson() const;
    /// Fails the load with a message naming the file.
    [[noreturn]] void Fail(std::string message) const;

    /// A resource this one depends on; throws ContentFault when it is missing or broken.
    template <class T>
    std::shared_ptr<T> Require(std::string_view path) const {
        return std::static_pointer_cast<T>(RequireUntyped(path, typeid(T)));
    }
    std::shared_ptr<void> RequireUntyped(std::string_view path, std::type_index type) const;
    ResourceCache& Cache() const { return _cache; }

private:
    ResourceCache& _cache;
    std::string _path;
    std::filesystem::path _file;
    std::string _displayName;
};

}  // namespace engine

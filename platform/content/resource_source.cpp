/*
 * Gives a loader its file's contents and dependencies, passing the display name along so that
 * failures name the file.
 */
#include "platform/content/resource_source.h"

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"
#include "platform/content/resource_cache.h"

namespace engine {

ResourceSource::ResourceSource(ResourceCache& cache, std::string path, std::filesystem::path file,
                               std::string displayName)
    : _cache(cache),
      _path(std::move(path)),
      _file(std::move(file)),
      _displayName(std::move(displayName)) {}

std::string ResourceSource::ReadText() const {
    return ReadContentText(_file, _displayName);
}

std::vector<uint8_t> ResourceSource::ReadBytes() const {
    return ReadContentBytes(_file, _displayName);
}

Json ResourceSource::ReadJson() const {
    return ParseContentJson(ReadText(), _displayName);
}

void ResourceSource::Fail(std::string message) const {
    throw ContentFault({_displayName, "", "", std::move(message)});
}

// Goes through the same cache that is running this loader, so dependencies are shared and a
// resource that leads back to itself is reported as a cycle. The cache must outlive this object.
std::shared_ptr<void> ResourceSource::RequireUntyped(std::string_view path,
                                                     std::type_index type) const {
    return _cache.Require(path, type);
}

}  // namespace engine

/*
 * Keeps the process-wide list of resource loaders and answers lookups by type or by file name
 * ending. Lookups return pointers into the list, which stay valid because entries are only ever
 * appended.
 */
#include "platform/content/resource_loaders.h"

#include <deque>

namespace engine {
namespace {

// A deque: entries keep their address while later modules register theirs.
std::deque<ResourceLoader>& TheLoaders() {
    // Created on first use, so static initialisers in other files can register in whatever order
    // they run.
    static std::deque<ResourceLoader> loaders;
    return loaders;
}

}  // namespace

void ResourceLoaders::Register(ResourceLoader loader) {
    TheLoaders().push_back(std::move(loader));
}

std::vector<const ResourceLoader*> ResourceLoaders::All() {
    std::vector<const ResourceLoader*> all;
    for (const ResourceLoader& loader : TheLoaders()) all.push_back(&loader);
    return all;
}

std::vector<const ResourceLoader*> ResourceLoaders::For(std::type_index type) {
    std::vector<const ResourceLoader*> found;
    for (const ResourceLoader& loader : TheLoaders()) {
        if (loader.type == type) found.push_back(&loader);
    }
    return found;
}

const ResourceLoader* ResourceLoaders::ForFileName(std::string_view fileName,
                                                   std::string* extension) {
    const ResourceLoader* best = nullptr;
    size_t bestLength = 0;
    for (const ResourceLoader& loader : TheLoaders()) {
        for (const std::string& candidate : loader.extensions) {
            // For "x.prefab.json", ".prefab.json" (12 characters) beats ".json" (5). Equal lengths
            // keep the earlier loader, and a name that is nothing but the ending does not match.
            if (candidate.size() > bestLength && fileName.size() > candidate.size() &&
                fileName.ends_with(candidate)) {
                best = &loader;
                bestLength = candidate.size();
                if (extension) *extension = candidate;
            }
        }
    }
    return best;
}

}  // namespace engine

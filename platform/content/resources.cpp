#include "platform/content/resources.h"

#include "platform/content/resource_cache.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

namespace {

/// The layer names of the content being served (none for no content).
void ApplyLayerNames(ResourceCache& cache) {
    try {
        cache.Settings().ApplyLayerNames();
    } catch (const ContentError& error) {
        Log::Error(error.what());
        ProjectSettings().ApplyLayerNames();
    }
}

}  // namespace

ResourceCache& Resources::CacheFor(const std::filesystem::path& contentDir) {
    // Never destroyed: prefab templates are scene objects, and at exit the
    // object registry they unregister from may already be gone.
    static ResourceCache* cache = nullptr;
    if (!cache) {
        cache = new ResourceCache(contentDir);
        ApplyLayerNames(*cache);
    } else if (cache->ContentDir() != contentDir) {
        cache->Retarget(contentDir);
        ApplyLayerNames(*cache);
    }
    return *cache;
}

ResourceCache& Resources::Cache() {
    const Engine* engine = Engine::TryCurrent();
    return CacheFor(engine ? engine->Options().contentDir : std::filesystem::path());
}

std::shared_ptr<void> Resources::Load(std::string_view path, std::type_index type) {
    if (!Engine::TryCurrent()) {
        Log::Debug("resource \"" + std::string(path) + "\" not loaded: no engine is running");
        return nullptr;
    }
    return Cache().Load(path, type);
}

bool Resources::Exists(std::string_view path) {
    return Engine::TryCurrent() && Cache().Exists(path);
}

void Resources::UnloadUnused() {
    Cache().UnloadUnused();
}

void Resources::Clear() {
    Cache().Clear();
}

const ProjectSettings& Resources::Settings() {
    static const ProjectSettings builtIn;
    try {
        return Cache().Settings();
    } catch (const ContentError& error) {
        Log::Error(error.what());
        return builtIn;
    }
}

}  // namespace engine

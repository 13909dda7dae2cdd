// The scene and prefab loader on arbitrary text: a file with "root" is built
// as a prefab, anything else as a scene, into a scene that is never woken,
// against the shipped content (the prefabs, meshes and materials it names).
// Bad input must end in a ContentError; anything else escaping is a fault.

#include <cstdint>
#include <string>

#include "platform/content/content_json.h"
#include "platform/content/resource_cache.h"
#include "platform/content/scene_builder.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ResourceCache* cache = [] {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        return new engine::ResourceCache(fuzz::ContentDir());
    }();
    try {
        const engine::Json document =
            engine::ParseContentJson(fuzz::AsText(data, size), "fuzz.scene.json");
        engine::Scene scene("fuzz", /*live=*/false);
        engine::SceneBuilder builder(*cache, scene);
        if (document.is_object() && document.contains("root")) {
            builder.PlanPrefab(document, "fuzz.prefab.json");
        } else {
            builder.BeginScene(document, "fuzz.scene.json");
            builder.PlanRoots(SIZE_MAX);
        }
        builder.BuildAll();
    } catch (const engine::ContentError&) {
    }
    return 0;
}

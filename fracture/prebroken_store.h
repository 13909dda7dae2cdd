#pragma once
// Pre-breaking a building of a level and storing the result with the level:
// the authoring tool's "prefracture" command. The object is broken with
// Prefracture::ComputeFracture (an authored Prefracture on it gives the
// options; otherwise one with the defaults is used), and then:
//
//   - every fragment mesh is written to
//     resources/Prebroken/<Scene>/<object path>/Fragment<N>.mesh;
//   - the scene file gets, right after the source object, a root
//     "<Name>Fragments" holding one object per fragment (mesh filter and
//     renderer with the outer and inside materials, a convex mesh collider
//     unless the fragment is too small or flat, a kinematic body with every
//     motion lock, and a FragmentItem holding it), and the source object is
//     deactivated.
//
// Running it again on the same object replaces the earlier result. Fragments
// are tagged "DestructibleItem" (explosions release fragments of that tag).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct PrebrokenRequest {
    /// Content folder holding scenes/<scene>.scene.json; fragments are written here.
    std::filesystem::path contentDir;
    /// Content folder the scene's resources (meshes, materials, prefabs) are read
    /// from, when they are baked elsewhere (build/content); empty: contentDir.
    std::filesystem::path resourceDir;
    std::string scene;
    /// Slash-separated names from a root object ("Buildings/House1").
    std::string objectPath;
    /// Overrides of the Prefracture options.
    std::optional<int> fragmentCount;
    std::optional<std::string> insideMaterial;  // a material resource path
    /// Seeds the random cut normals (the same seed gives the same fragments).
    uint64_t seed = 1;
};

struct PrebrokenResult {
    int fragmentCount = 0;
    int withoutCollider = 0;  // too small or flat ("Ignore mesh")
    std::string rootName;
    std::filesystem::path meshFolder;
    std::vector<std::string> warnings;
};

/// What went wrong, naming the scene, the object path and the problem.
class PrebrokenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrebrokenStore {
public:
    /// Breaks the object and rewrites the scene; throws PrebrokenError. The
    /// scene file is replaced in one step (a temporary file and a rename), so a
    /// failure leaves it as it was.
    static PrebrokenResult Run(const PrebrokenRequest& request);

    /// The tag fragments get, and the folder under resources/ they are written to.
    static constexpr const char* FRAGMENT_TAG = "DestructibleItem";
    static constexpr const char* RESOURCE_FOLDER = "Prebroken";
};

#pragma once
// Pre-breaking a building of a level and storing the result with the level:
// the authoring tool's "prefracture" command. The object is broken with
// Prefracture::ComputeFracture (an authored Prefracture on it gives the
// options; otherwise one with the defaults is used), and then:
//
//   - every fragment mesh is written to
//     resources/Prebroken/<Scene>/<object path>/Fragment<N>.mesh;
//   - every fragment is checked (closed, enclosing a volume); one too small
//     or too flat for a collider is merged into the fragment it touches most;
//   - the scene file gets, right after the source object, a root
//     "<Name>Fragments" holding one object per fragment (mesh filter and
//     renderer with the outer and inside materials, a convex mesh collider,
//     a kinematic body with every motion lock, and a FragmentItem holding
//     it) and, unless the fragments are released as a group, a
//     FragmentSupport with which fragments rest on which and on the ground;
//     the source object is deactivated.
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
    int merged = 0;  // fragments too small or flat for a collider, merged into a neighbour
    std::string rootName;
    std::filesystem::path meshFolder;
    std::vector<std::string> warnings;
};

/// What went wrong, naming the scene, the object path and the problem.
class PrebrokenError : public std::runtime_error {
public:
    enum class Kind {
        Request,           // the scene, the object or the options
        SceneDoesNotLoad,  // the scene names something that is not there (yet)
        Fragment,          // a fragment fails its checks: the message names it
    };
    explicit PrebrokenError(const std::string& message, Kind kind = Kind::Request)
        : std::runtime_error(message), _kind(kind) {}
    Kind GetKind() const { return _kind; }

private:
    Kind _kind;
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

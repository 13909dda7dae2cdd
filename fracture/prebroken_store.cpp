/*
 * Breaks one object of a scene ahead of play and stores the outcome as mesh files and an edited
 * scene file. The scene is held twice: as a JSON document that is edited and written back, and as
 * a built scene in which the fracture runs. Sibling indices tie the two together, so entries are
 * located before either side changes. Execute checks the source, removes an earlier result,
 * breaks, settles the pieces, writes their meshes and replaces the scene file last, so a failure
 * before that step leaves the scene file as it was.
 */
#include "fracture/prebroken_store.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "fracture/authoring_tool.h"
#include "fracture/fracture_options.h"
#include "fracture/fragment_item.h"
#include "fracture/geometry/fracture_log.h"
#include "fracture/geometry/mesh_metrics.h"
#include "fracture/mesh_conversion.h"
#include "fracture/prebroken_pieces.h"
#include "fracture/prefracture.h"
#include "platform/content/content_json.h"
#include "platform/content/mesh_file.h"
#include "platform/content/prefab.h"
#include "platform/content/resource_cache.h"
#include "platform/content/scene_builder.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/random.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace {

namespace fs = std::filesystem;
using OrderedJson = nlohmann::ordered_json;

// Upper limit, itself allowed, for the requested count and for one authored on the component.
constexpr int MAX_FRAGMENT_COUNT = 1024;

/// A float as the shortest decimal that reads back the same, so the scene file
/// says 0.1 rather than 0.10000000149011612.
double Short(float value) {
    char text[32];
    // to_chars writes no terminator, which strtod needs. The shortest form of a float takes about
    // 15 characters, so 32 leave room for it.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// A brace list of plain numbers becomes a JSON array; nlohmann makes an object only of pairs that
// start with a string.
OrderedJson Array(const engine::Vector3& v) {
    return {Short(v.x), Short(v.y), Short(v.z)};
}

std::vector<std::string> SplitPath(const std::string& path) {
    // "House/Wall" gives two names and an empty path gives none. A doubled slash yields an empty
    // name between its neighbours, while a trailing slash adds nothing.
    std::vector<std::string> names;
    std::stringstream stream(path);
    for (std::string name; std::getline(stream, name, '/');) names.push_back(name);
    return names;
}

/// A name made safe as a folder name of a resource path: letters, digits,
/// spaces, '_', '-' and '.' stay; anything else (and a name of dots only) becomes '_'.
std::string FolderName(const std::string& name) {
    std::string safe;
    // Works byte by byte, so a character of two UTF-8 bytes becomes two underscores.
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-' || c == '.';
        safe.push_back(plain ? c : '_');
    }
    // The search finds nothing in an empty name either, so "" becomes "_", "." becomes "__" and
    // ".." becomes "___". Left alone, the dot names would mean the current or the parent folder.
    if (safe.find_first_not_of('.') == std::string::npos) safe = std::string(safe.size() + 1, '_');
    return safe;
}

/// The object at a path of names from a root, inactive ones included (a source
/// pre-broken before is inactive). Fills `chain` with the objects on the way.
engine::GameObject* FindObject(const engine::Scene& scene, const std::vector<std::string>& names,
                               std::vector<engine::GameObject*>& chain) {
    // Goes down one level per name, and among siblings of the same name the first one wins. On
    // success the chain has one object per name, outermost first; an empty list of names returns
    // null.
    const std::vector<engine::Transform*>* level = &scene.RootTransforms();
    engine::GameObject* found = nullptr;
    for (const std::string& name : names) {
        found = nullptr;
        for (engine::Transform* candidate : *level) {
            if (candidate->gameObject().Name() == name) {
                found = &candidate->gameObject();
                break;
            }
        }
        if (!found) return nullptr;
        chain.push_back(found);
        level = &found->transform().Children();
    }
    return found;
}

// For a root the index is its position among the scene's roots, which LocateEntry uses as the
// position in the file's "objects" list. An object that is not found there gives -1.
int SiblingIndex(const engine::Scene& scene, const engine::GameObject& object) {
    if (object.transform().Parent()) return object.transform().GetSiblingIndex();
    const auto& roots = scene.RootTransforms();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (&roots[i]->gameObject() == &object) return int(i);
    }
    return -1;
}

/// Where an object's entry sits in the scene file: its list and index there.
struct EntrySlot {
    // List and index are kept instead of a pointer to the entry, because inserting or erasing in
    // the list moves its entries; after an erase in front of it only the index needs correcting.
    OrderedJson* list = nullptr;
    size_t index = 0;
    OrderedJson& Entry() const { return (*list)[index]; }
};

// Raises `largest` to the highest integer "id" at any depth. With ids 3 and 17 in the document it
// ends at 17, and the first fragment then gets 18.
void CollectIds(const OrderedJson& value, int64_t& largest) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "id" && it->is_number_integer()) {
                largest = std::max(largest, it->get<int64_t>());
            } else {
                CollectIds(*it, largest);
            }
        }
    } else if (value.is_array()) {
        for (const OrderedJson& item : value) CollectIds(item, largest);
    }
}

void WriteTextFile(const fs::path& path, const std::string& text) {
    // The temporary file lies beside its target, so the rename stays within one folder and the old
    // text is in place until the new one is complete.
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // A failed write leaves the stream in a failed state, so this one test covers the output
        // above as well as the flush. The enclosing block closes the file before it is renamed.
        if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        throw std::runtime_error("cannot replace " + path.string());
    }
}

// Carries out a single request. The document, the built scene, the names of written meshes and the
// result are shared by the steps, which rely on Execute's order. The request is held by reference
// and must outlive the job.
class PrebreakJob {
public:
    explicit PrebreakJob(const PrebrokenRequest& request)
        : _request(request),
          _where("scene \"" + request.scene + "\", object \"" + request.objectPath + "\": "),
          _cache(request.resourceDir.empty() ? request.contentDir : request.resourceDir),
          _scene(request.scene, /*live=*/false) {}

    PrebrokenResult Execute() {
        ReadScene();
        const std::vector<std::string> names = SplitPath(_request.objectPath);
        std::vector<engine::GameObject*> chain;
        engine::GameObject* source = FindObject(_scene, names, chain);
        if (names.empty() || !source) Fail("no such object in the scene");
        CheckSource(*source);
        // LocateEntry is evaluated while file and built scene still match; RemoveEarlierResult
        // then returns the slot corrected for the entries it took out.
        const EntrySlot slot = RemoveEarlierResult(*source, LocateEntry(chain));

        Prefracture& prefracture = PrepareComponent(*source);
        BreakObject(prefracture);
        engine::GameObject* root = prefracture.fragmentRoot.Get();
        if (!root || root->transform().ChildCount() == 0) Fail("the fracture made no fragments");

        std::vector<PrebrokenPiece> pieces = SettledPieces(*root);
        const std::string folder = ResourceFolder();
        _result.meshFolder = _request.contentDir / "resources" / folder;
        _result.rootName = root->Name();
        OrderedJson rootEntry = RootEntry(*source, slot.Entry(), *root);
        int64_t nextId = 0;
        // Ids are collected after the earlier result has left the document, so only ids still in
        // use push the new ones up.
        CollectIds(_document, nextId);
        OrderedJson pieceRefs = OrderedJson::array();
        for (const PrebrokenPiece& piece : pieces) {
            rootEntry["children"].push_back(FragmentEntry(piece, folder, prefracture, ++nextId));
            // References are added in the order of `pieces`, because the support graph names
            // pieces by their position in that list.
            pieceRefs.push_back({{"ref", nextId}});
        }
        // The graph is written only when collapse by support is on and the fragments are not all
        // unfrozen together.
        if (prefracture.prefractureOptions->collapseBySupport &&
            !prefracture.fractureOptions->unFreezeAll) {
            rootEntry["components"] = {SupportEntry(pieces, std::move(pieceRefs), *source)};
        }
        // Must follow the loop above: the set of written names is complete only now, and a file
        // missing from it is deleted.
        RemoveStaleMeshes();

        ForgetAuthoredRoot(slot.Entry());
        slot.Entry()["active"] = false;
        // Going in right behind the source leaves the source's own index valid. The source stays
        // in the file, switched off, so a later run can find and break it again.
        slot.list->insert(slot.list->begin() + std::ptrdiff_t(slot.index + 1),
                          std::move(rootEntry));
        WriteTextFile(_sceneFile, _document.dump(2) + "\n");
        return _result;
    }

private:
    // Being marked as never returning, it lets callers use what they just tested without a further
    // branch.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw PrebrokenError(_where + problem);
    }

    void ReadScene() {
        _sceneFile = engine::SceneFilePath(_request.contentDir, _request.scene);
        if (_sceneFile.empty()) {
            throw PrebrokenError("scene \"" + _request.scene +
                                 "\": not a scene name (letters, digits, '_' and '-')");
        }
        if (!fs::is_regular_file(_sceneFile)) {
            throw PrebrokenError("scene \"" + _request.scene + "\": no such scene (no " +
                                 _sceneFile.string() + ")");
        }
        const std::string display = "scenes/" + _sceneFile.filename().string();
        try {
            // The text is parsed twice: once for the builder, and once into an ordered document
            // that keeps the keys in their written order when the file is saved.
            const std::string text = engine::ReadContentText(_sceneFile, display);
            const engine::Json document = engine::ParseContentJson(text, display);
            _document = OrderedJson::parse(text);
            engine::SceneBuilder builder(_cache, _scene);
            builder.BeginScene(document, display);
            builder.PlanRoots(SIZE_MAX);
            builder.BuildAll();
            // Each fragment entry is given this tag, so a project that does not list it is refused
            // before anything is broken.
            if (!_cache.Settings().KnowsTag(PrebrokenStore::FRAGMENT_TAG)) {
                Fail(std::string("settings.json lists no tag \"") + PrebrokenStore::FRAGMENT_TAG +
                     "\"");
            }
        } catch (const engine::ContentError& error) {
            throw PrebrokenError(_where + "the scene does not load: " + error.what(),
                                 PrebrokenError::Kind::SceneDoesNotLoad);
        }
    }

    /// The entry of the object in the scene file, through the index of each
    /// object on the way among its siblings.
    EntrySlot LocateEntry(const std::vector<engine::GameObject*>& chain) {
        // The outermost object's index among the roots is its index in "objects"; each further
        // step goes down through one "children" list. The chain must not be empty.
        EntrySlot slot{&_document["objects"], size_t(SiblingIndex(_scene, *chain[0]))};
        for (size_t step = 1; step < chain.size(); ++step) {
            const OrderedJson& parent = slot.Entry();
            int index = chain[step]->transform().GetSiblingIndex();
            if (parent.contains("prefab")) {
                // An instance's own children follow those of its prefab.
                const int added = parent.contains("children") ? int(parent["children"].size()) : 0;
                // Subtracts the children that come from the prefab. With 5 built children of which
                // the entry adds 2, the prefab has 3: index 4 becomes entry 1, while index 1
                // becomes -2 and belongs to the prefab, so the file has no entry for it here.
                index -= chain[step - 1]->transform().ChildCount() - added;
                if (index < 0) {
                    Fail("it lies inside the prefab instance \"" + chain[step - 1]->Name() +
                         "\" (prefab \"" + parent["prefab"].get<std::string>() +
                         "\"); pre-break the instance itself or an object of the scene");
                }
            }
            slot = {&slot.Entry()["children"], size_t(index)};
        }
        return slot;
    }

    void CheckSource(const engine::GameObject& source) {
        const auto* filter = source.GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh) Fail("has no mesh (it needs a MeshFilter with a mesh)");
        if (!source.GetComponent<engine::MeshRenderer>()) Fail("has no MeshRenderer");
        const MeshData data = MeshConversion::ToMeshData(*filter->mesh);
        const std::string mesh = "mesh \"" + filter->mesh->name + "\"";
        // Validate returns a description of the problem, and an empty one means none was found. It
        // runs before the edge count, which works on the same indices.
        if (const std::string problem = data.Validate(); !problem.empty())
            Fail(mesh + ": " + problem);
        // A mesh without triangles has no open edge to count, so the test for a closed mesh would
        // not catch it.
        if (data.IndexCount() == 0) Fail(mesh + " has no triangles");
        if (const size_t open = MeshMetrics::OpenEdgeCount(data); open > 0) {
            Fail(mesh + " is not closed (" + std::to_string(open) +
                 " open edges): only closed meshes break into closed fragments");
        }
        // The source is set inactive at the end, which hides everything below it; this is reported
        // but does not stop the run.
        if (const int children = source.transform().ChildCount(); children > 0) {
            _result.warnings.push_back("its " + std::to_string(children) +
                                       " children are hidden with it: only its own mesh breaks");
        }
        if (filter->mesh->SubMeshCount() > 1) {
            _result.warnings.push_back(mesh + " has " +
                                       std::to_string(filter->mesh->SubMeshCount()) +
                                       " submeshes: the first is the surface, the second is taken "
                                       "for cut faces and the others are dropped");
        }
    }

    /// A root left by an earlier run: a sibling "<Name>Fragments" holding
    /// only fragment items. It goes from the file and from the built scene;
    /// returns where the source's entry is then.
    EntrySlot RemoveEarlierResult(const engine::GameObject& source, EntrySlot slot) {
        const std::string rootName = source.Name() + "Fragments";
        const engine::Transform* parent = source.transform().Parent();
        // A copy of the list, so that destroying objects does not disturb the walk over it.
        const std::vector<engine::Transform*> siblings =
            parent ? parent->Children() : _scene.RootTransforms();
        // Siblings in the same list of the file are as far apart there as here.
        const int offset = SiblingIndex(_scene, source) - int(slot.index);
        for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {  // later entries first
            engine::GameObject& object = (*it)->gameObject();
            const int index = SiblingIndex(_scene, object) - offset;
            if (object.Name() != rootName || !IsFragmentRoot(object) || index < 0 ||
                size_t(index) >= slot.list->size()) {
                continue;
            }
            const OrderedJson& entry = (*slot.list)[size_t(index)];
            // The file's entry has to agree with the built object before it is erased; a prefab
            // instance is kept even if its name matches.
            if (entry.value("name", "") != rootName || entry.contains("prefab")) continue;
            slot.list->erase(slot.list->begin() + index);
            // An entry erased in front of the source moves it up one place: source at 4, root
            // removed at 2, source now at 3.
            if (size_t(index) < slot.index) --slot.index;
            engine::Destroy(&object);
        }
        // Carries out the pending removals now, so the old roots are gone from the scene before
        // the fracture adds its own.
        _scene.FlushDestroyed(engine::Time::timeAsDouble());
        return slot;
    }

    /// An authored Prefracture's root reference would outlive the root it named.
    static void ForgetAuthoredRoot(OrderedJson& sourceEntry) {
        // Tested first because indexing a missing key with [] would add a null "components" to the
        // file.
        if (!sourceEntry.contains("components")) return;
        for (OrderedJson& component : sourceEntry["components"]) {
            if (component.value("type", "") == "Prefracture" && component.contains("fields")) {
                component["fields"].erase("fragmentRoot");
            }
        }
    }

    // True for an object without children as well, so an empty root with the matching name is also
    // taken for an earlier result.
    static bool IsFragmentRoot(const engine::GameObject& object) {
        for (const engine::Transform* child : object.transform().Children()) {
            if (!child->gameObject().GetComponent<FragmentItem>()) return false;
        }
        return true;
    }

    Prefracture& PrepareComponent(engine::GameObject& source) {
        auto* prefracture = source.GetComponent<Prefracture>();
        // The component is added to the built scene only; the source's entry in the file does not
        // gain one.
        if (!prefracture) prefracture = source.AddComponent<Prefracture>();
        FractureOptions& options = *prefracture->fractureOptions;
        if (_request.fragmentCount) options.fragmentCount = *_request.fragmentCount;
        // Checked after the request's value has been applied, so an authored count is held to the
        // same range when the request gives none.
        if (options.fragmentCount < 1 || options.fragmentCount > MAX_FRAGMENT_COUNT) {
            Fail("fragmentCount " + std::to_string(options.fragmentCount) + " is outside 1 to " +
                 std::to_string(MAX_FRAGMENT_COUNT));
        }
        if (_request.insideMaterial) {
            options.insideMaterial = std::static_pointer_cast<engine::Material>(
                _cache.Load(*_request.insideMaterial, typeid(engine::Material)));
            // A null result is refused here, before the fracture runs without the material that
            // was asked for.
            if (!options.insideMaterial) {
                Fail("no material \"" + *_request.insideMaterial + "\" in " +
                     (_cache.ContentDir() / "resources").string());
            }
        }
        // The tool always makes its own root, beside the source.
        prefracture->fragmentRoot.Reset();
        return *prefracture;
    }

    /// Authoring mode and the capture of warning lines while the object
    /// breaks; both are put back however the break ends.
    class BreakScope {
    public:
        // The sink keeps a reference to the list, which must outlive the scope. Lines of levels
        // other than Warning are dropped while it is in place.
        explicit BreakScope(std::vector<std::string>& warnings)
            : _wasRunning(AuthoringTool::IsRunning()),
              _previous(
                  FractureLog::SetSink([&warnings](FractureLogLevel level, std::string_view line) {
                      if (level == FractureLogLevel::Warning) warnings.emplace_back(line);
                  })) {
            AuthoringTool::SetRunning(true);
        }
        // Runs on an exception too, so a fracture that throws does not leave authoring mode on or
        // the sink pointing at the job's list.
        ~BreakScope() {
            FractureLog::SetSink(std::move(_previous));
            AuthoringTool::SetRunning(_wasRunning);
        }
        // A copy would put the earlier state back a second time.
        BreakScope(const BreakScope&) = delete;
        BreakScope& operator=(const BreakScope&) = delete;

    private:
        bool _wasRunning;
        FractureLog::Sink _previous;
    };

    void BreakObject(Prefracture& prefracture) {
        // Seeding right before the break starts the random sequence from the request's seed,
        // whatever was drawn while the scene was built.
        engine::Random::InitState(_request.seed);
        // It needs a name: an unnamed temporary would end at this line and restore everything
        // before the fracture starts.
        const BreakScope scope(_result.warnings);
        prefracture.OnValidate();
        prefracture.ComputeFracture();
    }

    // For scene "Town" and object "House/Wall:1" the result is the resource folder followed by
    // "/Town/House/Wall_1". The scene's name goes in unchanged, as ReadScene has already accepted
    // it.
    std::string ResourceFolder() const {
        std::string folder = std::string(PrebrokenStore::RESOURCE_FOLDER) + "/" + _request.scene;
        for (const std::string& name : SplitPath(_request.objectPath))
            folder += "/" + FolderName(name);
        return folder;
    }

    /// The root's entry: beside the source, in its place.
    OrderedJson RootEntry(const engine::GameObject& source, const OrderedJson& sourceEntry,
                          const engine::GameObject& root) const {
        OrderedJson entry;
        entry["name"] = root.Name();
        // Authored values are copied as they stand, which avoids a round trip through floats and
        // Euler angles; only a missing one is read from the built transform. Scale is not written
        // here, as each fragment's entry carries its own.
        const OrderedJson authored = sourceEntry.value("transform", OrderedJson::object());
        OrderedJson transform = OrderedJson::object();
        transform["position"] = authored.contains("position")
                                    ? authored["position"]
                                    : Array(source.transform().LocalPosition());
        transform["rotation"] = authored.contains("rotation")
                                    ? authored["rotation"]
                                    : Array(source.transform().LocalEulerAngles());
        entry["transform"] = transform;
        entry["children"] = OrderedJson::array();
        return entry;
    }

    /// The fragments that came out of the break, checked, the ones too small
    /// for a collider merged into a neighbour; empty ones are left out.
    std::vector<PrebrokenPiece> SettledPieces(const engine::GameObject& root) {
        std::vector<PrebrokenPiece> pieces;
        for (const engine::Transform* child : root.transform().Children()) {
            const engine::GameObject& fragment = child->gameObject();
            const auto* filter = fragment.GetComponent<engine::MeshFilter>();
            // Fragments without triangles are skipped, since there is nothing to draw, collide
            // with or check.
            if (!filter || !filter->mesh || filter->mesh->IndexCount() == 0) continue;
            const auto colliders = fragment.GetComponents<engine::MeshCollider>();
            // A collider counts only if it has a mesh; one whose mesh is null leaves the piece to
            // be merged.
            const bool hasShape =
                std::any_of(colliders.begin(), colliders.end(),
                            [](const auto* c) { return c->SharedMesh() != nullptr; });
            pieces.push_back({fragment.Name(), filter->mesh, hasShape, &fragment});
        }
        if (pieces.empty()) Fail("every fragment came out empty");
        // Counted after the empty ones are left out, so the difference below is merges alone: 12
        // pieces settled to 10 report 2.
        const size_t made = pieces.size();
        try {
            PrebrokenPieces::Settle(pieces, _result.warnings);
        } catch (const PrebrokenPieceError& error) {
            throw PrebrokenError(_where + error.what(), PrebrokenError::Kind::Fragment);
        }
        _result.merged = int(made - pieces.size());
        return pieces;
    }

    /// Collapse by support: which of the pieces rest on which, and on the
    /// ground the source stands on (the bottom of its mesh).
    OrderedJson SupportEntry(const std::vector<PrebrokenPiece>& pieces, OrderedJson pieceRefs,
                             const engine::GameObject& source) const {
        // The lowest point of the source's mesh in the mesh's own space, which must also be the
        // space of the fragments' meshes.
        const float base = source.GetComponent<engine::MeshFilter>()->mesh->GetBounds().Min().y;
        const PrebrokenSupport support = PrebrokenPieces::Support(pieces, base);
        OrderedJson heights = OrderedJson::array();
        for (float height : support.heights) heights.push_back(Short(height));
        // The numbers in "restsOn" and "grounded" are positions in "pieces", so these lists have
        // to stay in the same order.
        return {{"type", "FragmentSupport"},
                {"fields",
                 {{"pieces", std::move(pieceRefs)},
                  {"restsOn", support.restsOn},
                  {"grounded", support.grounded},
                  {"heights", std::move(heights)}}}};
    }

    OrderedJson FragmentEntry(const PrebrokenPiece& piece, const std::string& folder,
                              const Prefracture& prefracture, int64_t id) {
        const engine::GameObject& fragment = *piece.object;
        const std::string meshPath = folder + "/" + piece.name;
        const fs::path file = _request.contentDir / "resources" / (meshPath + ".mesh");
        fs::create_directories(file.parent_path());
        engine::WriteMeshFile(*piece.mesh, file);
        // Only the file name is kept, since all meshes of a run share one folder;
        // RemoveStaleMeshes compares against these names.
        _written.insert(file.filename().string());

        OrderedJson entry;
        entry["id"] = id;
        entry["name"] = piece.name;
        entry["tag"] = PrebrokenStore::FRAGMENT_TAG;
        const std::string& layerName = _cache.Settings().LayerName(fragment.Layer());
        // Layer 0 is left out of the entry. Another layer is written by name, or by number when
        // the settings give it no name.
        if (fragment.Layer() != 0) {
            entry["layer"] =
                layerName.empty() ? OrderedJson(fragment.Layer()) : OrderedJson(layerName);
        }
        entry["transform"] = {{"scale", Array(fragment.transform().LocalScale())}};

        OrderedJson components = OrderedJson::array();
        components.push_back({{"type", "MeshFilter"}, {"fields", {{"mesh", meshPath}}}});
        const auto* renderer = fragment.GetComponent<engine::MeshRenderer>();
        OrderedJson materials = OrderedJson::array();
        for (const engine::MaterialPtr& material : renderer->materials) {
            const std::string path = MaterialPath(material);
            // A missing material is kept as null so that the ones after it stay at their
            // positions, which match the mesh's submeshes.
            materials.push_back(path.empty() ? OrderedJson(nullptr) : OrderedJson(path));
        }
        components.push_back({{"type", "MeshRenderer"},
                              {"fields",
                               {{"materials", materials},
                                {"castShadows", renderer->castShadows},
                                {"receiveShadows", renderer->receiveShadows}}}});

        if (piece.hasCollider) {
            // The template's collider carries the source's surface; one shape is enough.
            const engine::MeshCollider& surface =
                *fragment.GetComponents<engine::MeshCollider>().front();
            const engine::PhysicsMaterial& physics = surface.Material();
            components.push_back({{"type", "MeshCollider"},
                                  {"fields",
                                   {{"sharedMesh", meshPath},
                                    {"convex", true},
                                    {"isTrigger", surface.IsTrigger()},
                                    {"material",
                                     {{"dynamicFriction", Short(physics.dynamicFriction)},
                                      {"staticFriction", Short(physics.staticFriction)},
                                      {"bounciness", Short(physics.bounciness)}}}}}});
        }

        const auto* body = fragment.GetComponent<engine::Rigidbody>();
        // Mass, drag and gravity come from the built body, but the piece is always written
        // kinematic and fully constrained, so it holds its place until it is freed.
        components.push_back({{"type", "Rigidbody"},
                              {"fields",
                               {{"mass", Short(body->Mass())},
                                {"drag", Short(body->Drag())},
                                {"angularDrag", Short(body->AngularDrag())},
                                {"useGravity", body->UseGravity()},
                                {"isKinematic", true},
                                {"constraints", int(engine::RigidbodyConstraints::FreezeAll)}}}});
        // The body reference is this entry's own id, so the item points at the Rigidbody written
        // just above. Reacting to collisions is switched off here, whatever the component's
        // options say.
        components.push_back(
            {{"type", "FragmentItem"},
             {"fields",
              {{"triggerAllowedTags", prefracture.triggerOptions->triggerAllowedTags},
               {"activeOnCollide", false},
               {"unFreezeAll", prefracture.fractureOptions->unFreezeAll},
               {"fragmentRigidbody", {{"ref", id}}}}}});
        entry["components"] = std::move(components);
        ++_result.fragmentCount;
        return entry;
    }

    /// The resource path of a material the scene uses. Materials are named
    /// after their file only, so the path is found among the texts of the scene
    /// and of the prefabs it uses: the cache hands out one object per path.
    std::string MaterialPath(const engine::MaterialPtr& material) {
        if (!material) return {};
        // The table is filled on the first material that needs it and reused for the later
        // fragments. The requested inside material is added separately because the scene's text
        // need not mention it.
        if (_materialPaths.empty()) {
            std::set<std::string> visited;
            CollectMaterialPaths(_document, visited);
            if (_request.insideMaterial)
                CollectMaterialPaths(OrderedJson(*_request.insideMaterial), visited);
        }
        // Looked up by address: the same path gives the same object from the cache, so the pointer
        // identifies the path where the name alone could not.
        const auto found = _materialPaths.find(material.get());
        if (found == _materialPaths.end())
            Fail("material \"" + material->name + "\" has no resource path");
        return found->second;
    }

    template <class Document>
    void CollectMaterialPaths(const Document& value, std::set<std::string>& visited) {
        // Tries every string value as a path, whatever its key, and follows prefabs into their own
        // documents. It is a template because the scene and the prefabs may use different JSON
        // types.
        if (value.is_object() || value.is_array()) {
            for (const auto& item : value) CollectMaterialPaths(item, visited);
            return;
        }
        if (!value.is_string()) return;
        const std::string text = value.template get<std::string>();
        // Each text is looked at once, which saves repeated loads and ends the recursion when
        // prefabs mention each other.
        if (!visited.insert(text).second) return;
        // Locating comes first, so that strings which are no resource path are passed over without
        // trying to load them.
        if (!_cache.Locate(text, typeid(engine::Material)).empty()) {
            if (auto material = _cache.Load(text, typeid(engine::Material))) {
                // emplace keeps the first path found for a material and ignores later ones.
                _materialPaths.emplace(static_cast<const engine::Material*>(material.get()), text);
            }
        } else if (!_cache.Locate(text, typeid(engine::Prefab)).empty()) {
            if (auto prefab = std::static_pointer_cast<engine::Prefab>(
                    _cache.Load(text, typeid(engine::Prefab)))) {
                CollectMaterialPaths(prefab->Document(), visited);
            }
        }
    }

    /// Fragment meshes of an earlier run that this one did not write again.
    void RemoveStaleMeshes() const {
        std::error_code error;
        // Names are gathered first and deleted afterwards, because it is unspecified whether a
        // directory walk notices files removed during it.
        std::vector<fs::path> stale;
        for (const auto& file : fs::directory_iterator(_result.meshFolder, error)) {
            const std::string name = file.path().filename().string();
            // Only files with the fragment naming are candidates. If an earlier run left Fragment0
            // to Fragment9 and this one wrote 0 to 5, then 6 to 9 go and other files stay.
            if (file.is_regular_file() && name.starts_with("Fragment") && name.ends_with(".mesh") &&
                !_written.contains(name)) {
                stale.push_back(file.path());
            }
        }
        // A file that cannot be deleted is ignored; the new scene entries do not refer to it.
        for (const fs::path& file : stale) fs::remove(file, error);
    }

    const PrebrokenRequest& _request;
    const std::string _where;
    engine::ResourceCache _cache;
    engine::Scene _scene;
    fs::path _sceneFile;
    OrderedJson _document;
    std::set<std::string> _written;
    std::map<const engine::Material*, std::string> _materialPaths;
    PrebrokenResult _result;
};

}  // namespace

PrebrokenResult PrebrokenStore::Run(const PrebrokenRequest& request) {
    // A PrebrokenError passes through unchanged and keeps its kind. Other standard exceptions,
    // such as those of the file system or the JSON library, are given the scene and object they
    // concern, so callers have one type to handle.
    try {
        return PrebreakJob(request).Execute();
    } catch (const PrebrokenError&) {
        throw;
    } catch (const std::exception& error) {
        throw PrebrokenError("scene \"" + request.scene + "\", object \"" + request.objectPath +
                             "\": " + error.what());
    }
}

/*
 * Builds the objects of a scene or prefab file in three stages, each of which can be done in
 * batches. Planning walks the JSON and fills _objects and _fields, expanding prefab instances in
 * place; CreateObjects then makes the real objects and components; SetFields last reads the
 * authored values, when any object a value refers to exists. Impl is also the load context handed
 * to the field codecs, so a codec that meets a reference or a resource path calls back into it.
 * The current location, set by At, names the place in error messages and selects the ids that
 * references are looked up in.
 */
#include "platform/content/scene_builder.h"

#include <cassert>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/content/content_fault.h"
#include "platform/content/content_json.h"
#include "platform/content/content_load_context.h"
#include "platform/content/prefab.h"
#include "platform/content/resource_cache.h"
#include "platform/scene.h"

namespace engine {
namespace {

// Means "no object": the parent of a root, a path lookup that found nothing, or a message about
// the file as a whole.
constexpr size_t kNone = SIZE_MAX;

/// The objects of one file as it is built: a scene file, or one instance of a
/// prefab (each instance has its own ids, so references inside a prefab name
/// the objects of that instance).
struct Scope {
    std::string file;
    // The planned object is an index into Impl::_objects. An instance's root can be in two scopes,
    // under the prefab's own id and under the id the instancing file gives it.
    std::unordered_map<int64_t, size_t> ids;  // object id → planned object
};

// One component to be made on a planned object. Its authored values are not here but in
// Impl::_fields, which finds it by object and component index.
struct PlannedComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    // Raw pointers are safe here: nothing can destroy objects of a scene that
    // is being built and not live.
    Component* created = nullptr;
};

// One object to be made, with the values it has when the file leaves a key out. Its parent has a
// smaller index than its own, because AddObject runs for the parent first; CreateObjects relies on
// this.
struct PlannedObject {
    std::string name = "GameObject";
    size_t parent = kNone;
    std::vector<size_t> children;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0.0f};
    Quaternion rotation = Quat::identity;
    Vector3 scale{1.0f};
    std::vector<PlannedComponent> components;
    GameObject* created = nullptr;
};

// One authored value waiting for SetFields. Object and component are indices because the vectors
// they point into still grow during planning. The value points into the parsed document, so that
// document must stay alive and unchanged until the field is set.
struct PlannedField {
    size_t object;
    size_t component;
    const FieldInfo* info;
    const Json* value;
    const Scope* scope;  // the file the value is written in: its ids are what references name
};

std::string StripPrefix(const std::string& text, const std::string& prefix) {
    return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

// Lists the fields for the "unknown field" message, so that a misspelt key can be compared with
// the real names.
std::string FieldNames(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo* field : TypeRegistry::AllFields(type)) {
        names += (names.empty() ? "" : ", ") + field->name;
    }
    return names.empty() ? "no fields" : names;
}

}  // namespace

class SceneBuilder::Impl final : public ContentLoadContext {
public:
    Impl(ResourceCache& cache, Scene& scene) : _cache(cache), _scene(scene) {
        assert(!scene.IsLive() && "content is built into scenes that are not live yet");
    }

    void BeginScene(const Json& document, const std::string& file);
    void PlanRoots(size_t objectCount);
    void PlanPrefab(const Json& document, const std::string& file);
    void CreateObjects(size_t count);
    void SetFields(size_t count);
    /// Asks every component whether its authored values make sense together.
    void CheckAuthoredFields();

    size_t RootCount() const { return _sceneRoots ? _sceneRoots->size() : 0; }
    size_t RootsPlanned() const { return _rootsPlanned; }
    size_t ObjectCount() const { return _objects.size(); }
    size_t FieldCount() const { return _fields.size(); }
    size_t ObjectsCreated() const { return _created; }
    size_t FieldsSet() const { return _set; }

    // [SECTION] LoadContext
    GameObject& ResolveObject(const Json& reference) override;
    std::string Location() const override;
    std::shared_ptr<void> LoadResource(std::string_view path, std::type_index type) override;

private:
    Scope& NewScope(const std::string& file);
    /// The scope of a file whose top level is {key: ...}, checked.
    Scope& BeginFile(const Json& document, const std::string& file, const char* key,
                     const char* shape);
    size_t PlanNode(const Json& node, size_t parent, Scope& scope);
    size_t PlanInstance(const Json& node, size_t parent, Scope& scope);
    void PlanOverride(const Json& entry, size_t root, const Prefab& prefab, Scope& scope);
    /// The "components" and "children" of a node, added to the object.
    void PlanContents(const Json& node, size_t object, Scope& scope);
    void PlanComponents(const Json& node, size_t object, Scope& scope);
    void PlanFields(const Json& values, size_t object, size_t component, Scope& scope);
    void ReadProperties(const Json& node, size_t object, Scope& scope);
    void ReadTransform(const Json& transform, PlannedObject& object);
    int ReadLayer(const Json& value);
    void RegisterId(const Json& node, size_t object, Scope& scope);

    size_t AddObject(size_t parent);
    size_t FindPlanned(size_t root, std::string_view path) const;
    std::string PathOf(size_t object) const;

    /// Unknown keys fail, named after the current field ("transform.positon").
    void CheckKeys(const Json& node, std::initializer_list<std::string_view> allowed);
    /// Sets what messages name until the next call.
    void At(const Scope& scope, size_t object, std::string field);
    [[noreturn]] void Raise(std::string message) const;
    /// Runs a codec, turning its plain ContentError (and the JSON library's
    /// type errors) into a fault at the current location.
    template <class Read>
    void Guarded(Read&& read);

    ResourceCache& _cache;
    Scene& _scene;
    std::vector<PlannedObject> _objects;
    std::vector<PlannedField> _fields;
    std::deque<Scope> _scopes;                      // a deque: fields point at their scope
    std::vector<std::shared_ptr<Prefab>> _prefabs;  // keeps the instanced documents alive
    const Json* _sceneRoots = nullptr;  // the "objects" of a scene file, planned in batches
    Scope* _sceneScope = nullptr;
    size_t _rootsPlanned = 0;
    size_t _depth = 0;  // objects being planned inside one another
    // Both counters are also the index of the next item to handle, which lets CreateObjects and
    // SetFields go on where the last batch stopped.
    size_t _created = 0;
    size_t _set = 0;
    bool _checked = false;  // CheckAuthoredFields ran

    // Keeps a pointer to the scope, which stays valid because _scopes only grows at its end.
    // ResolveObject reads it too, so it must be right before a codec runs and not just before a
    // message.
    const Scope* _atScope = nullptr;
    size_t _atObject = kNone;
    std::string _atField;
};

// [SECTION] Locations and failures

void SceneBuilder::Impl::At(const Scope& scope, size_t object, std::string field) {
    _atScope = &scope;
    _atObject = object;
    _atField = std::move(field);
}

// The finding has no message, so this gives the prefix that Guarded strips from a codec's error
// before Raise puts the location in front again.
std::string SceneBuilder::Impl::Location() const {
    return ContentFinding{_atScope ? _atScope->file : "", PathOf(_atObject), _atField, ""}
        .ToString();
}

void SceneBuilder::Impl::Raise(std::string message) const {
    throw ContentFault(
        {_atScope ? _atScope->file : "", PathOf(_atObject), _atField, std::move(message)});
}

template <class Read>
void SceneBuilder::Impl::Guarded(Read&& read) {
    try {
        // A ContentFault passes unchanged because it already carries a location, perhaps one in
        // another file. Its handler has to stay ahead of the ContentError one, which would
        // otherwise take it and wrap it a second time.
        read();
    } catch (const ContentFault&) {
        throw;
    } catch (const ContentError& error) {
        Raise(StripPrefix(error.what(), Location() + ": "));
    } catch (const Json::exception& error) {
        Raise(error.what());
    }
}

// Climbs from the object to its root, putting each name in front: "Barrel", then "Turret/Barrel",
// then "Tank/Turret/Barrel". For kNone the loop does not run and the path is empty.
std::string SceneBuilder::Impl::PathOf(size_t object) const {
    std::string path;
    for (size_t at = object; at != kNone; at = _objects[at].parent) {
        path = path.empty() ? _objects[at].name : _objects[at].name + "/" + path;
    }
    return path;
}

void SceneBuilder::Impl::CheckKeys(const Json& node,
                                   std::initializer_list<std::string_view> allowed) {
    if (const std::string key = FirstUnknownKey(node, allowed); !key.empty()) {
        // Changes the current field without restoring it, which is fine as Raise throws on the
        // next line. Callers set the field with At first, so that the key is named below the right
        // one.
        _atField = _atField.empty() ? Excerpt(key) : _atField + "." + Excerpt(key);
        Raise("unknown key");
    }
}

// [SECTION] Planning

Scope& SceneBuilder::Impl::NewScope(const std::string& file) {
    Scope& scope = _scopes.emplace_back();
    scope.file = file;
    return scope;
}

Scope& SceneBuilder::Impl::BeginFile(const Json& document, const std::string& file, const char* key,
                                     const char* shape) {
    Scope& scope = NewScope(file);
    At(scope, kNone, "");
    if (!document.is_object() || !document.contains(key)) {
        Raise(std::string("expected an object with \"") + key + "\": " + shape);
    }
    CheckKeys(document, {key});
    return scope;
}

// Plans nothing yet. It keeps a pointer into the document for PlanRoots, so the caller must keep
// the document alive until the last field is set.
void SceneBuilder::Impl::BeginScene(const Json& document, const std::string& file) {
    Scope& scope = BeginFile(document, file, "objects", "[...]");
    At(scope, kNone, "objects");
    if (!document["objects"].is_array()) Raise("expected an array of objects");
    _sceneRoots = &document["objects"];
    _sceneScope = &scope;
}

void SceneBuilder::Impl::PlanRoots(size_t objectCount) {
    assert(_sceneRoots && "BeginScene first");
    // The count is a target, not a limit, since a root is planned whole. With a target of 10 and
    // roots of 4 objects each, planning stops after the third root, at 12 objects.
    const size_t stop = _objects.size() + objectCount;
    while (_rootsPlanned < _sceneRoots->size() && _objects.size() < stop) {
        PlanNode((*_sceneRoots)[_rootsPlanned++], kNone, *_sceneScope);
    }
}

void SceneBuilder::Impl::PlanPrefab(const Json& document, const std::string& file) {
    PlanNode(document["root"], kNone, BeginFile(document, file, "root", "{...}"));
}

size_t SceneBuilder::Impl::AddObject(size_t parent) {
    // Growing the vector may move its elements, so no reference to a PlannedObject may be held
    // across this call. That is why the planning methods pass indices to one another.
    _objects.emplace_back().parent = parent;
    const size_t index = _objects.size() - 1;
    if (parent != kNone) _objects[parent].children.push_back(index);
    return index;
}

// Plans one node and everything below it, and returns the index of its object. Instances come back
// here for the prefab's root, so the depth limit runs through prefab borders; an instance takes
// two levels, one for the node and one for that root.
size_t SceneBuilder::Impl::PlanNode(const Json& node, size_t parent, Scope& scope) {
    if (_depth >= SceneBuilder::kMaxNesting) {
        At(scope, parent, "children");
        Raise("objects nested deeper than " + std::to_string(SceneBuilder::kMaxNesting) + " levels");
    }
    ++_depth;
    struct Leave {
        size_t& depth;
        // Runs on the early return for instances and on a throw as well, so the depth is right
        // again for the next node.
        ~Leave() { --depth; }
    } leave{_depth};
    if (!node.is_object()) {
        At(scope, parent, parent == kNone ? "objects" : "children");
        Raise("expected an object");
    }
    // Decided before AddObject, because an instance node has no object of its own: it takes over
    // the one planned for the prefab's root.
    if (node.contains("prefab")) return PlanInstance(node, parent, scope);
    const size_t object = AddObject(parent);
    // Read before the keys are checked, so that an unknown key is reported under the object's own
    // name and not under the default "GameObject".
    ReadProperties(node, object, scope);
    At(scope, object, "");
    CheckKeys(node,
              {"id", "name", "tag", "layer", "active", "transform", "components", "children"});
    RegisterId(node, object, scope);
    PlanContents(node, object, scope);
    return object;
}

// Appends to what the object already has. For an instance the prefab's components and children are
// there first, and these follow them.
void SceneBuilder::Impl::PlanContents(const Json& node, size_t object, Scope& scope) {
    PlanComponents(node, object, scope);
    if (node.contains("children")) {
        At(scope, object, "children");
        if (!node["children"].is_array()) Raise("expected an array of objects");
        for (const Json& child : node["children"]) PlanNode(child, object, scope);
    }
}

// Plans a prefab's objects again from its document, not from its template, so that the instance's
// changes can be laid over the plan before anything is created. The order counts: the prefab's
// contents, then the instance's own properties, then its overrides, then what it adds.
size_t SceneBuilder::Impl::PlanInstance(const Json& node, size_t parent, Scope& scope) {
    At(scope, parent, "prefab");
    if (!node["prefab"].is_string()) Raise("expected a resource path");
    std::shared_ptr<Prefab> prefab;
    try {
        prefab = std::static_pointer_cast<Prefab>(
            _cache.Require(node["prefab"].get<std::string>(), typeid(Prefab)));
    } catch (const ContentError& error) {
        // Raised again from here, so the message names the file and object that asked for the
        // prefab in front of the prefab's own problem.
        Raise(error.what());
    }
    _prefabs.push_back(prefab);

    // The new scope keeps ids apart: two instances of a prefab that uses id 1 do not clash with
    // each other or with an id 1 in the file that places them.
    const size_t root = PlanNode(prefab->Document()["root"], parent, NewScope(prefab->File()));
    // Only the keys present replace the prefab's values. An instance whose transform has just a
    // position keeps the prefab's rotation and scale. When prefabs are nested, the outermost file
    // is read last and wins.
    ReadProperties(node, root, scope);
    At(scope, root, "");
    CheckKeys(node, {"id", "prefab", "name", "tag", "layer", "active", "transform", "overrides",
                     "components", "children"});
    RegisterId(node, root, scope);
    // Runs before PlanContents, so override paths and component indices see what the prefab has
    // and not what this instance adds.
    if (node.contains("overrides")) {
        At(scope, root, "overrides");
        if (!node["overrides"].is_array()) Raise("expected an array of overrides");
        for (const Json& entry : node["overrides"]) PlanOverride(entry, root, *prefab, scope);
    }
    // What the instance adds comes after what the prefab has.
    PlanContents(node, root, scope);
    return root;
}

// Changes one object inside an instance and, if a component is named, that component's enabled
// flag and fields. It does not add objects or components; naming one that is not there fails the
// load.
void SceneBuilder::Impl::PlanOverride(const Json& entry, size_t root, const Prefab& prefab,
                                      Scope& scope) {
    At(scope, root, "overrides");
    if (!entry.is_object()) Raise("expected an object");
    CheckKeys(entry, {"path", "name", "tag", "layer", "active", "transform", "component", "index",
                      "enabled", "fields"});
    size_t target = root;
    if (entry.contains("path")) {
        At(scope, root, "overrides.path");
        if (!entry["path"].is_string()) Raise("expected a path of child names");
        const std::string path = entry["path"].get<std::string>();
        // Looks names up as they are planned now. If an earlier entry renamed the child, this path
        // has to use the new name; a rename in this same entry comes later and does not matter.
        target = path.empty() ? root : FindPlanned(root, path);
        if (target == kNone) {
            Raise("prefab \"" + prefab.Path() + "\" has no object \"" + Excerpt(path) + "\"");
        }
    }
    ReadProperties(entry, target, scope);
    if (!entry.contains("component")) {
        // Without a component these keys would have no effect, so they are refused instead of
        // being ignored.
        for (const char* key : {"index", "enabled", "fields"}) {
            if (!entry.contains(key)) continue;
            At(scope, target, std::string("overrides.") + key);
            Raise("needs the \"component\" it belongs to");
        }
        return;
    }
    At(scope, target, "overrides.component");
    if (!entry["component"].is_string()) Raise("expected a component type name");
    const std::string typeName = entry["component"].get<std::string>();
    int64_t index = 0;
    if (entry.contains("index")) {
        At(scope, target, "overrides.index");
        if (!entry["index"].is_number_integer() || entry["index"].get<int64_t>() < 0) {
            Raise("expected a whole number from 0");
        }
        index = entry["index"].get<int64_t>();
    }
    auto& components = _objects[target].components;
    for (size_t i = 0; i < components.size(); ++i) {
        // The index counts components of the named type only. For Collider, Renderer, Collider and
        // "Collider" with index 1: the first matches the name and lowers index to 0, the Renderer
        // fails the name test and leaves it alone, and the third is taken.
        if (components[i].type->name != typeName || index-- != 0) continue;
        if (entry.contains("enabled")) {
            At(scope, target, typeName + ".enabled");
            Guarded(
                [&] { FieldCodec<bool>::Read(entry["enabled"], components[i].enabled, *this); });
        }
        // These entries land in _fields behind the prefab's own, so SetFields reads them later and
        // the override has the last word. They carry the outer scope, so a reference in them uses
        // the ids of the file that places the prefab.
        if (entry.contains("fields")) PlanFields(entry["fields"], target, i, scope);
        return;
    }
    At(scope, target, typeName);
    Raise("the prefab's object has no such component to override");
}

void SceneBuilder::Impl::PlanComponents(const Json& node, size_t object, Scope& scope) {
    if (!node.contains("components")) return;
    At(scope, object, "components");
    const Json& list = node["components"];
    if (!list.is_array()) Raise("expected an array of components");
    for (const Json& entry : list) {
        // Set again for each entry, because the previous one moved the location to its own
        // component or field.
        At(scope, object, "components");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Raise("expected {\"type\": name, \"fields\": {...}}");
        }
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) Raise("unknown component type \"" + Excerpt(typeName) + "\"");
        At(scope, object, typeName);
        CheckKeys(entry, {"type", "enabled", "fields"});
        PlannedComponent component;
        component.type = type;
        if (entry.contains("enabled")) {
            At(scope, object, typeName + ".enabled");
            Guarded([&] { FieldCodec<bool>::Read(entry["enabled"], component.enabled, *this); });
        }
        // Added before its fields are planned, as PlanFields looks the type up through the
        // object's component list. Two entries of the same type stay two components.
        _objects[object].components.push_back(component);
        if (entry.contains("fields")) {
            PlanFields(entry["fields"], object, _objects[object].components.size() - 1, scope);
        }
    }
}

// Checks that the field names exist but leaves the values unread: they may refer to objects that
// are planned further on. A wrong name therefore fails in planning, a wrong value in SetFields.
void SceneBuilder::Impl::PlanFields(const Json& values, size_t object, size_t component,
                                    Scope& scope) {
    const TypeInfo& type = *_objects[object].components[component].type;
    At(scope, object, type.name);
    if (!values.is_object()) Raise("expected an object of field values");
    for (auto it = values.begin(); it != values.end(); ++it) {
        const FieldInfo* field = TypeRegistry::FindField(type, it.key());
        if (!field) {
            At(scope, object, type.name + "." + Excerpt(it.key()));
            Raise("unknown field (" + type.name + " has " + FieldNames(type) + ")");
        }
        _fields.push_back({object, component, field, &it.value(), &scope});
    }
}

// Overwrites just the properties that the node names, which lets plain nodes, instances and
// overrides share it.
void SceneBuilder::Impl::ReadProperties(const Json& node, size_t object, Scope& scope) {
    PlannedObject& planned = _objects[object];
    if (node.contains("name")) {
        At(scope, object, "name");
        // Read into a local, so that a refused name is reported under the name the object had
        // before. A '/' is refused because it separates the names in paths, and an empty name
        // could not be looked up in one.
        std::string name;
        Guarded([&] { FieldCodec<std::string>::Read(node["name"], name, *this); });
        if (name.empty() || name.find('/') != std::string::npos) {
            Raise("a name must not be empty or contain '/'");
        }
        planned.name = std::move(name);
    }
    if (node.contains("tag")) {
        At(scope, object, "tag");
        Guarded([&] { FieldCodec<std::string>::Read(node["tag"], planned.tag, *this); });
        if (!_cache.Settings().KnowsTag(planned.tag)) {
            Raise("unknown tag \"" + planned.tag + "\" (tags are listed in settings.json)");
        }
    }
    if (node.contains("layer")) {
        At(scope, object, "layer");
        planned.layer = ReadLayer(node["layer"]);
    }
    if (node.contains("active")) {
        At(scope, object, "active");
        Guarded([&] { FieldCodec<bool>::Read(node["active"], planned.active, *this); });
    }
    if (node.contains("transform")) {
        At(scope, object, "transform");
        ReadTransform(node["transform"], planned);
    }
}

void SceneBuilder::Impl::ReadTransform(const Json& transform, PlannedObject& object) {
    if (!transform.is_object()) Raise("expected {\"position\", \"rotation\", \"scale\"}");
    CheckKeys(transform, {"position", "rotation", "scale"});
    // The field as it was on entry, from which each part is named afresh. Appending to _atField
    // itself would give "transform.position.rotation" for the second part.
    const std::string field = _atField;
    if (transform.contains("position")) {
        _atField = field + ".position";
        Guarded([&] { FieldCodec<Vector3>::Read(transform["position"], object.position, *this); });
    }
    if (transform.contains("rotation")) {
        _atField = field + ".rotation";
        Guarded(
            [&] { FieldCodec<Quaternion>::Read(transform["rotation"], object.rotation, *this); });
    }
    if (transform.contains("scale")) {
        _atField = field + ".scale";
        Guarded([&] { FieldCodec<Vector3>::Read(transform["scale"], object.scale, *this); });
    }
}

int SceneBuilder::Impl::ReadLayer(const Json& value) {
    const ProjectSettings& settings = _cache.Settings();
    if (value.is_number_integer()) {
        // Compared as 64 bits before it is narrowed; 4294967296 cast to a 32-bit int first would
        // turn into layer 0 and pass. A number in range is accepted even if the layer has no name.
        const int64_t layer = value.get<int64_t>();
        if (layer < 0 || layer >= Layers::kCount) Raise("layers are 0 to 31");
        return int(layer);
    }
    if (!value.is_string()) Raise("expected a layer name or number");
    const int layer = settings.LayerFromName(value.get<std::string>());
    if (layer < 0) {
        Raise("unknown layer \"" + Excerpt(value.get<std::string>()) +
              "\" (known: " + settings.DescribeLayers() + ")");
    }
    return layer;
}

void SceneBuilder::Impl::RegisterId(const Json& node, size_t object, Scope& scope) {
    if (!node.contains("id")) return;
    At(scope, object, "id");
    if (!node["id"].is_number_integer()) Raise("expected a whole number");
    const int64_t id = node["id"].get<int64_t>();
    // emplace leaves an existing entry in place, so on a duplicate "it" is the earlier holder of
    // the id, which the message names.
    const auto [it, added] = scope.ids.emplace(id, object);
    if (!added) {
        Raise("id " + std::to_string(id) + " is already used by \"" + PathOf(it->second) + "\"");
    }
}

// Follows child names down from the root, excluding the root's own name. For "Turret/Barrel" it
// takes the child Turret, then Barrel below it. Among children with the same name the first
// planned wins, and a missing name ends the search with kNone.
size_t SceneBuilder::Impl::FindPlanned(size_t root, std::string_view path) const {
    size_t current = root;
    while (!path.empty() && current != kNone) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        size_t next = kNone;
        for (size_t child : _objects[current].children) {
            if (_objects[child].name == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current;
}

// [SECTION] Building

void SceneBuilder::Impl::CreateObjects(size_t count) {
    for (; count > 0 && _created < _objects.size(); --count) {
        PlannedObject& planned = _objects[_created++];
        Transform* parent =
            planned.parent == kNone ? nullptr : &_objects[planned.parent].created->transform();
        GameObject& object = _scene.CreateObject(planned.name, parent);
        object.SetTag(planned.tag);
        object.SetLayer(planned.layer);
        object.transform().SetLocalPositionAndRotation(planned.position, planned.rotation);
        object.transform().SetLocalScale(planned.scale);
        for (PlannedComponent& component : planned.components) {
            component.created = &TypeRegistry::Add(object, *component.type);
            component.created->SetEnabled(component.enabled);
        }
        object.SetActive(planned.active);
        planned.created = &object;
    }
}

void SceneBuilder::Impl::SetFields(size_t count) {
    // A field may refer to an object that comes later in the file, so setting fields while objects
    // are still missing could meet a null pointer in ResolveObject.
    assert(_created == _objects.size() && "fields are set once every object exists");
    for (; count > 0 && _set < _fields.size(); --count) {
        const PlannedField& field = _fields[_set++];
        const PlannedComponent& component = _objects[field.object].components[field.component];
        At(*field.scope, field.object, component.type->name + "." + field.info->name);
        Guarded([&] { field.info->read(*component.created, *field.value, *this); });
    }
    // Also true when there are no fields at all, so SetFields must be called at least once even if
    // FieldCount() is 0, or the components are not checked. Later calls do not repeat the check.
    if (_set == _fields.size() && !_checked) CheckAuthoredFields();
}

void SceneBuilder::Impl::CheckAuthoredFields() {
    _checked = true;
    for (size_t object = 0; object < _objects.size(); ++object) {
        for (const PlannedComponent& component : _objects[object].components) {
            const Component::FieldProblem found = component.created->CheckAuthoredFields();
            if (found.problem.empty()) continue;
            // The values may come from the file or from a prefab it instances
            // (one that passed on its own): the file being built is at fault.
            At(_scopes.front(), object, component.type->name + "." + found.field);
            Raise(found.problem);
        }
    }
}

// [SECTION] References and resources

GameObject& SceneBuilder::Impl::ResolveObject(const Json& reference) {
    if (!reference.is_object()) {
        Raise("expected {\"ref\": id}, {\"ref\": id, \"path\": \"Child\"} or {\"prefab\": path}");
    }
    if (reference.contains("prefab")) {
        if (!FirstUnknownKey(reference, {"prefab"}).empty() || !reference["prefab"].is_string()) {
            Raise("expected {\"prefab\": \"Prefabs/...\"}");
        }
        const std::string path = reference["prefab"].get<std::string>();
        // Loaded before it is pinned, since Pin works on existing entries only. The result is the
        // shared template's root, not a copy placed in this scene.
        auto prefab = std::static_pointer_cast<Prefab>(LoadResource(path, typeid(Prefab)));
        // The reference is weak: the cache keeps the template for it.
        _cache.Pin(path, typeid(Prefab));
        return prefab->Root();
    }
    if (!FirstUnknownKey(reference, {"ref", "path"}).empty() || !reference.contains("ref") ||
        !reference["ref"].is_number_integer()) {
        Raise("expected {\"ref\": id} or {\"ref\": id, \"path\": \"Child\"}");
    }
    const int64_t id = reference["ref"].get<int64_t>();
    // Searches the ids of the file the value was written in. A scene cannot name an id inside a
    // prefab it places, but {"ref": 5, "path": "Turret"} reaches the child Turret of the instance
    // with id 5.
    const auto it = _atScope->ids.find(id);
    if (it == _atScope->ids.end()) {
        Raise("no object has id " + std::to_string(id) + " in this file");
    }
    GameObject& target = *_objects[it->second].created;
    if (!reference.contains("path")) return target;
    if (!reference["path"].is_string()) Raise("expected \"path\": \"Child/Grandchild\"");
    const std::string path = reference["path"].get<std::string>();
    // Searches the created objects, so the path uses the names they have after instance properties
    // and overrides.
    Transform* found = target.transform().Find(path);
    if (!found) {
        Raise("object " + std::to_string(id) + " (\"" + target.Name() + "\") has no child \"" +
              path + "\"");
    }
    return found->gameObject();
}

std::shared_ptr<void> SceneBuilder::Impl::LoadResource(std::string_view path,
                                                       std::type_index type) {
    try {
        return _cache.Require(path, type);
    } catch (const ContentError& error) {
        // Adds the object and field that asked for the resource in front of the cache's message.
        Raise(error.what());
    }
}

// [SECTION] SceneBuilder

SceneBuilder::SceneBuilder(ResourceCache& cache, Scene& scene)
    : _impl(std::make_unique<Impl>(cache, scene)) {}
// Defined here because destroying _impl needs the complete Impl.
SceneBuilder::~SceneBuilder() = default;

// For a scene, call this first, then PlanRoots until RootsPlanned() reaches RootCount(),
// CreateObjects until ObjectsCreated() reaches ObjectCount(), and SetFields until FieldsSet()
// reaches FieldCount().
void SceneBuilder::BeginScene(const Json& document, const std::string& file) {
    _impl->BeginScene(document, file);
}
void SceneBuilder::PlanRoots(size_t objectCount) {
    _impl->PlanRoots(objectCount);
}
size_t SceneBuilder::RootCount() const {
    return _impl->RootCount();
}
size_t SceneBuilder::RootsPlanned() const {
    return _impl->RootsPlanned();
}
void SceneBuilder::PlanPrefab(const Json& document, const std::string& file) {
    _impl->PlanPrefab(document, file);
}
size_t SceneBuilder::ObjectCount() const {
    return _impl->ObjectCount();
}
size_t SceneBuilder::FieldCount() const {
    return _impl->FieldCount();
}
size_t SceneBuilder::ObjectsCreated() const {
    return _impl->ObjectsCreated();
}
size_t SceneBuilder::FieldsSet() const {
    return _impl->FieldsSet();
}
void SceneBuilder::CreateObjects(size_t count) {
    _impl->CreateObjects(count);
}
void SceneBuilder::SetFields(size_t count) {
    _impl->SetFields(count);
}

// Both loops stop when nothing is left, so SIZE_MAX means "all of it". Planning has to be finished
// before this call.
void SceneBuilder::BuildAll() {
    CreateObjects(SIZE_MAX);
    SetFields(SIZE_MAX);
}

}  // namespace engine

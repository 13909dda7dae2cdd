// Scene and prefab files: building, prefab instances with overrides, references,
// errors that name file/object/field, asynchronous loading, validation.

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/content_validator.h"
#include "platform/content/prefab.h"
#include "platform/content/resource_cache.h"
#include "platform/content/resource_field.h"
#include "platform/content/resources.h"
#include "platform/content/scene_loader.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/layers.h"
#include "platform/reflection.h"
#include "platform/render/mesh.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_content.h"

namespace {
// Outside the engine namespace, so that the traits specialization that follows can name it before
// the component using it is registered.
enum class ProbeMode { IDLE, PATROL, ATTACK };
}  // namespace

// Has to be visible before SceneProbe is registered, since its mode field is read through these
// names. The unnamed namespace is closed around it because a specialization belongs to the
// namespace of its template.
template <>
struct engine::EnumTraits<ProbeMode> {
    // The text is what content files write. An unknown name is answered with this list in this
    // order: "expected one of IDLE, PATROL, ATTACK".
    static constexpr std::pair<const char*, ProbeMode> values[] = {
        {"IDLE", ProbeMode::IDLE}, {"PATROL", ProbeMode::PATROL}, {"ATTACK", ProbeMode::ATTACK}};
};

namespace {

using namespace engine;

/// One field of every kind content sets.
class SceneProbe : public Component {
public:
    float speed = 0.0f;
    int ammo = 0;
    bool armed = false;
    std::string label;
    Vector3 offset{0.0f};
    Quaternion aim = Quat::identity;
    Color tint = Colors::white;
    ProbeMode mode = ProbeMode::IDLE;
    // Content writes such a reference as {"ref": id}, with an optional "path" to a child of that
    // object. A Ref does not own its target and turns empty when the target is destroyed.
    Ref<GameObject> target;
    Ref<Transform> muzzle;
    // Refers to a component, though the file still names an object. Loading fails if that object
    // has no SceneProbe.
    Ref<SceneProbe> partner;
    std::vector<Ref<GameObject>> parts;
    MeshPtr mesh;
    // Owns a share of the prefab, while shellTemplate below only points at the root object of a
    // template. The live scene test relies on this difference.
    PrefabPtr shell;
    Ref<GameObject> shellTemplate;
    int awakeCount = 0;  // runtime state
    void Awake() override { ++awakeCount; }
};
// Only fields listed here can be set by content. Their order shows in the unknown field message,
// which begins its list with "speed, ammo".
RIDGEFIRE_COMPONENT(SceneProbe, RF_FIELD(speed), RF_FIELD(ammo), RF_FIELD(armed), RF_FIELD(label),
                    RF_FIELD(offset), RF_FIELD(aim), RF_FIELD(tint), RF_FIELD(mode),
                    RF_FIELD(target), RF_FIELD(muzzle), RF_FIELD(partner), RF_FIELD(parts),
                    RF_FIELD(mesh), RF_FIELD(shell), RF_FIELD(shellTemplate));

// A second, smaller component type, used for additions to prefabs, for the crowd and wherever an
// object must lack a SceneProbe.
class SceneMarker : public Component {
public:
    int spot = 0;
};
RIDGEFIRE_COMPONENT(SceneMarker, RF_FIELD(spot));

using testsupport::DataContent;
using testsupport::TempContent;

// Runs a load to its end without an engine or frames. A ContentError thrown on the way passes
// through to the caller, which is how the malformed scene tests see it.
std::unique_ptr<Scene> ReadScene(ResourceCache& cache, std::string_view name) {
    // Advance does one slice of work and returns the progress, so the loop repeats it until 1.0.
    // Only then does TakeScene hand over the finished scene, which is not live yet.
    const auto job = BeginSceneLoad(cache, name);
    while (job->Advance() < 1.0f) {
    }
    return job->TakeScene();
}

// Finds an object by its path from a root. For "Tank A/Turret/Gun" the slash is at 6: the root
// must be called "Tank A", and Find gets "Turret/Gun".
GameObject& At(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    for (Transform* root : scene.RootTransforms()) {
        // Without a slash the position is npos, and substr(0, npos) is the whole path, so a plain
        // root name needs no case of its own.
        if (root->gameObject().Name() != path.substr(0, slash)) continue;
        Transform* found =
            slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        // Root names may repeat, so a root of the right name that lacks the child does not end the
        // search; the next root is tried.
        if (found) return found->gameObject();
    }
    ADD_FAILURE() << "no object " << path;
    // The function returns a reference and has no null to give back. Throwing ends the test before
    // the caller can use a missing object.
    throw std::runtime_error("missing object");
}

/// "Truck/Muzzle"; objects of a prefab template carry their scene's name.
std::string PathOf(const GameObject* object) {
    // Stands for an unset reference in the text Describe builds, so set and unset references
    // compare as different.
    if (!object) return "-";
    std::string path = object->Name();
    // Walks up to the root and puts each name in front: "Gun" becomes "Turret/Gun" and then
    // "Tank/Turret/Gun".
    for (const Transform* t = object->transform().Parent(); t; t = t->Parent()) {
        path = t->gameObject().Name() + "/" + path;
    }
    // Template objects can have the same path as objects of the loaded scene. The scene name in
    // front keeps a reference to the template apart from one to an instance.
    const std::string& scene = object->GetScene().Name();
    return scene.starts_with("Prefab ") ? scene + ":" + path : path;
}

// Expects count floats in a row from the given address; callers pass the address of x with 3 for a
// vector and 4 for a color. The values 1, 2 and 3 give "1,2,3".
std::string Numbers(const float* values, int count) {
    std::ostringstream out;
    for (int i = 0; i < count; ++i) out << (i ? "," : "") << values[i];
    return out.str();
}

/// Everything content sets, one line per object in hierarchy order.
std::string Describe(const Scene& scene) {
    // References are written as paths and resources by name, not as addresses, so two separate
    // loads of one scene can be compared as plain text.
    std::ostringstream out;
    scene.ForEachObject([&](GameObject& object) {
        const Transform& t = object.transform();
        const Vector3 euler = t.LocalEulerAngles();
        out << PathOf(&object) << " tag=" << object.Tag() << " layer=" << object.Layer()
            << " active=" << object.ActiveSelf() << " pos=" << Numbers(&t.LocalPosition().x, 3)
            << " rot=" << Numbers(&euler.x, 3) << " scale=" << Numbers(&t.LocalScale().x, 3);
        for (const auto& component : object.Components()) {
            // A component that is switched off is marked, since its enabled state comes from
            // content too.
            out << " [" << component->TypeName() << (component->Enabled() ? "" : " off");
            if (auto* marker = dynamic_cast<SceneMarker*>(component.get()))
                out << " " << marker->spot;
            if (auto* probe = dynamic_cast<SceneProbe*>(component.get())) {
                out << " " << probe->speed << " " << probe->ammo << " " << probe->armed << " "
                    << probe->label << " " << Numbers(&probe->offset.x, 3) << " "
                    << Numbers(&probe->tint.x, 4) << " " << int(probe->mode) << " "
                    << PathOf(probe->target.Get()) << " "
                    << PathOf(probe->muzzle ? &probe->muzzle->gameObject() : nullptr) << " "
                    << PathOf(probe->partner ? &probe->partner->gameObject() : nullptr) << " "
                    << (probe->mesh ? probe->mesh->name : "-") << " "
                    << (probe->shell ? probe->shell->Path() : "-") << " "
                    << PathOf(probe->shellTemplate.Get());
                // The list may have any length, so each entry is labelled; an unset entry appears
                // as "part=-" and still counts.
                for (const auto& part : probe->parts) out << " part=" << PathOf(part.Get());
            }
            out << "]";
        }
        out << "\n";
    });
    return out.str();
}

// [SECTION] Building a valid scene

class SceneFileTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each starts with a cold cache. No engine is
    // needed, as the scenes are only read and do not become live.
    ResourceCache _cache{DataContent()};
};

TEST_F(SceneFileTest, BuildsObjectsFieldsAndHierarchyAsWritten) {
    const auto scene = ReadScene(_cache, "Outpost");
    EXPECT_FALSE(scene->IsLive());
    std::vector<std::string> roots;
    for (Transform* root : scene->RootTransforms()) roots.push_back(root->gameObject().Name());
    // Root objects keep the order of the file, so the comparison covers the sequence as well as
    // the names.
    EXPECT_EQ(roots, (std::vector<std::string>{"Ground", "Truck", "Tank A", "Tank", "Convoy"}));

    GameObject& truck = At(*scene, "Truck");
    EXPECT_EQ(truck.Tag(), "Player");
    EXPECT_EQ(truck.Layer(), 9);
    EXPECT_EQ(At(*scene, "Ground").Layer(), 8) << "layer by name from settings.json";
    EXPECT_EQ(truck.transform().LocalPosition(), Vector3(0, 0, -10));
    // Compared with a tolerance because the angle is calculated back from the stored rotation and
    // may differ in the last digits.
    EXPECT_NEAR(truck.transform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(At(*scene, "Ground").transform().LocalScale(), Vector3(50, 1, 50));

    const auto* probe = truck.GetComponent<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->speed, 12.5f);
    EXPECT_EQ(probe->ammo, 6);
    EXPECT_TRUE(probe->armed);
    EXPECT_EQ(probe->label, "truck");
    EXPECT_EQ(probe->offset, Vector3(1, 2, 3));
    // The turn comes back as 350 degrees and not as the equal angle of -10.
    EXPECT_NEAR(Quat::ToEuler(probe->aim).z, 350.0f, 1e-3f);
    EXPECT_EQ(probe->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(probe->mode, ProbeMode::PATROL);
    // Compares addresses: the reference must lead to the very object in this scene, not to one
    // that merely looks like it.
    EXPECT_EQ(probe->target.Get(), &At(*scene, "Tank A"));
    EXPECT_EQ(probe->muzzle.Get(), &At(*scene, "Truck/Muzzle").transform());
    EXPECT_EQ(probe->partner.Get(), At(*scene, "Tank A/Turret/Gun").GetComponent<SceneProbe>())
        << "a reference into a prefab instance by path";
    // ASSERT and not EXPECT, because the lines below index the list. The third entry is empty but
    // keeps its place, so positions in the list match the file.
    ASSERT_EQ(probe->parts.size(), 3u);
    EXPECT_EQ(probe->parts[0].Get(), &At(*scene, "Ground"));
    EXPECT_EQ(probe->parts[1].Get(), &At(*scene, "Truck/Muzzle"));
    EXPECT_FALSE(probe->parts[2].IsSet());
    ASSERT_NE(probe->mesh, nullptr);
    EXPECT_EQ(probe->mesh->Vertices().size(), 4u);
    ASSERT_NE(probe->shell, nullptr);
    EXPECT_EQ(probe->shellTemplate.Get(), &probe->shell->Root())
        << "{\"prefab\": path} names the template the resource holds";
    EXPECT_EQ(probe->awakeCount, 0) << "nothing wakes before the scene is live";

    GameObject& spare = At(*scene, "Truck/Spare");
    // The object's active flag and the component's enabled flag are separate settings, and this
    // object has both switched off.
    EXPECT_FALSE(spare.ActiveSelf());
    EXPECT_FALSE(spare.GetComponent<SceneMarker>()->Enabled());
}

TEST_F(SceneFileTest, LoadsTheSameObjectsFieldsAndHierarchyEveryTime) {
    const std::string first = Describe(*ReadScene(_cache, "Outpost"));
    EXPECT_EQ(Describe(*ReadScene(_cache, "Outpost")), first) << "from the warm cache";
    // Drops what was cached, so the next read has to go back to the files. The comparison before
    // it used prefabs and meshes that were already loaded.
    _cache.Clear();
    EXPECT_EQ(Describe(*ReadScene(_cache, "Outpost")), first) << "from a cold cache";
    // Guards against equal but empty descriptions by requiring an object three levels down, inside
    // a nested prefab.
    EXPECT_NE(first.find("Convoy/Tail/Turret/Gun"), std::string::npos) << first;
}

TEST_F(SceneFileTest, PrefabInstancesTakeOverridesAndAdditions) {
    const auto scene = ReadScene(_cache, "Outpost");
    GameObject& tankA = At(*scene, "Tank A");
    EXPECT_EQ(tankA.Tag(), "Enemy") << "from the prefab";
    EXPECT_EQ(tankA.Layer(), 10);
    EXPECT_EQ(tankA.transform().LocalPosition(), Vector3(10, 0, 0));
    // The size is asserted before Components()[1] is read. The prefab's own component comes first
    // and the one added by the scene second.
    ASSERT_EQ(tankA.Components().size(), 2u);
    EXPECT_EQ(tankA.Components()[1]->TypeName(), "SceneMarker") << "added after the prefab's";
    EXPECT_EQ(tankA.GetComponent<SceneMarker>()->spot, 2);
    EXPECT_FALSE(tankA.GetComponent<SceneProbe>()->Enabled()) << "switched off by an override";
    // The other tank comes from the same prefab, so an override that had changed the shared
    // template would show here.
    EXPECT_TRUE(At(*scene, "Tank").GetComponent<SceneProbe>()->Enabled());
    ASSERT_EQ(tankA.transform().ChildCount(), 2);
    EXPECT_EQ(tankA.transform().GetChild(1)->gameObject().Name(), "Flag") << "added child last";

    Transform& turret = At(*scene, "Tank A/Turret").transform();
    EXPECT_EQ(turret.LocalPosition(), Vector3(0, 1.5f, 0)) << "not overridden: the prefab's";
    EXPECT_NEAR(turret.LocalEulerAngles().y, 45.0f, 1e-3f);
    const auto* gun = At(*scene, "Tank A/Turret/Gun").GetComponent<SceneProbe>();
    EXPECT_FLOAT_EQ(gun->speed, 99.0f);
    EXPECT_EQ(gun->label, "gun") << "fields not overridden keep the prefab's values";
    // The reference in the override uses an id from the scene file. Looked up among the prefab's
    // ids instead, it could not reach the truck.
    EXPECT_EQ(gun->target.Get(), &At(*scene, "Truck")) << "override ids are the scene's";

    GameObject& tankB = At(*scene, "Tank");
    EXPECT_FALSE(tankB.ActiveSelf());
    EXPECT_EQ(tankB.transform().ChildCount(), 1);
    const auto* gunB = At(*scene, "Tank/Turret/Gun").GetComponent<SceneProbe>();
    EXPECT_FLOAT_EQ(gunB->speed, 7.0f);
    // This gun's target is the root of its own instance, while Tank A's gun was sent to the truck
    // by an override.
    EXPECT_EQ(gunB->target.Get(), &tankB);

    const auto* lead = At(*scene, "Convoy/Lead").GetComponent<SceneProbe>();
    EXPECT_EQ(lead->label, "lead") << "a prefab's own override of a nested prefab";
    // A reference made in the outer prefab reaches through its child Lead into the prefab nested
    // there.
    EXPECT_EQ(At(*scene, "Convoy").GetComponent<SceneProbe>()->target.Get(),
              &At(*scene, "Convoy/Lead/Turret/Gun"));
    EXPECT_EQ(At(*scene, "Convoy/Tail").transform().LocalPosition(), Vector3(0, 0, -8));
}

TEST_F(SceneFileTest, ReferencesInsidePrefabsPointAtTheirOwnInstance) {
    const auto scene = ReadScene(_cache, "Outpost");
    // Two tanks placed directly in the scene and two nested in the convoy, so references are
    // checked at both depths of instancing.
    for (const char* tank : {"Tank A", "Tank", "Convoy/Lead", "Convoy/Tail"}) {
        SCOPED_TRACE(tank);
        GameObject& root = At(*scene, tank);
        Transform* gunTransform = root.transform().Find("Turret/Gun");
        ASSERT_NE(gunTransform, nullptr);
        GameObject& gun = gunTransform->gameObject();
        const auto* probe = root.GetComponent<SceneProbe>();
        // A reference copied unchanged from the template, or one resolved to a different tank,
        // would have another address and fail here.
        EXPECT_EQ(probe->muzzle.Get(), &gun.transform());
        EXPECT_EQ(probe->partner.Get(), gun.GetComponent<SceneProbe>());
    }
    EXPECT_EQ(At(*scene, "Convoy/Tail/Turret/Gun").GetComponent<SceneProbe>()->target.Get(),
              &At(*scene, "Convoy/Tail"));
}

// [SECTION] Live scenes

class SceneSwitchTest : public ::testing::Test {
protected:
    // The content folder is a parameter so that a derived fixture can supply its own. The data
    // folder is temporary, so what the engine stores there stays out of the test content.
    explicit SceneSwitchTest(std::filesystem::path contentDir = DataContent()) {
        EngineOptions options;
        options.headless = true;
        options.contentDir = std::move(contentDir);
        options.dataDir = _temp.Path();
        _engine = std::make_unique<Engine>(options);
    }
    ~SceneSwitchTest() override {
        // The engine goes before the shared resource cache is emptied, and both before the
        // temporary folder is removed with the members.
        _engine.reset();
        Resources::CacheFor({});  // forget the test content and its layer names
    }
    testsupport::TempDir _temp;
    std::unique_ptr<Engine> _engine;
};

TEST_F(SceneSwitchTest, LoadedSceneWakesAtTheFrameBoundaryAndTemplatesNever) {
    // A true result means that the load was accepted, not that the switch has happened; the active
    // scene stays "Untitled" until Step.
    ASSERT_TRUE(SceneManager::LoadScene("Outpost"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled") << "switches at the next frame";
    _engine->Step();
    Scene& scene = SceneManager::GetActiveScene();
    ASSERT_EQ(scene.Name(), "Outpost");
    EXPECT_TRUE(scene.IsLive());
    // A plain pointer into the active scene, valid because the scene is not switched again in this
    // test.
    auto* truck = At(scene, "Truck").GetComponent<SceneProbe>();
    EXPECT_EQ(truck->awakeCount, 1);
    EXPECT_EQ(At(scene, "Tank/Turret/Gun").GetComponent<SceneProbe>()->awakeCount, 0)
        << "an inactive instance does not wake";
    EXPECT_EQ(truck->shell->Root().GetComponent<SceneProbe>()->awakeCount, 0)
        << "a prefab template never wakes";

    // A reference to a template is weak: the cache keeps templates content
    // names that way until it is cleared.
    truck->shell.reset();
    // Only the cache owns the template now, yet it must survive, because a reference that content
    // made to it is still in use.
    Resources::UnloadUnused();
    EXPECT_TRUE(truck->shellTemplate);
    // Clear spares nothing for such references. With the last owner gone the template is destroyed
    // and the weak reference turns empty.
    Resources::Clear();
    EXPECT_FALSE(truck->shellTemplate);
}

TEST_F(SceneSwitchTest, TheRunningContentNamesTheGameLayers) {
    ASSERT_TRUE(SceneManager::LoadScene("Field"));
    EXPECT_EQ(Layers::NameToLayer("Ground"), 8);
    // A mask has one bit for each layer: Player is 9 and Enemies 10, so the result is 512 + 1024 =
    // 1536.
    EXPECT_EQ(Layers::GetMask("Player", "Enemies"), (1u << 9) | (1u << 10));
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    // The game's layer names belong to the running content, so they go away with it; the lookup
    // then gives -1 as for any unknown name.
    Resources::CacheFor({});
    EXPECT_EQ(Layers::NameToLayer("Ground"), -1) << "no content, no game layers";
}

TEST_F(SceneSwitchTest, MissingSceneKeepsTheCurrentOneAndLogsItsName) {
    std::vector<std::string> errors;
    // The sink refers to a local list, so the previous one must be put back before the test
    // returns.
    const auto previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
    Log::SetSink(previous);
    // A switch would take effect at a frame boundary, so one frame is run to show that none was
    // left waiting.
    _engine->Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchScene"), std::string::npos) << errors[0];
}

/// A copy of the test content in a temporary folder, to add files to.
/// The test content plus a crowd large enough that creating it takes several
/// slices, and a scene with a wrong value type.
struct CrowdContent {
    // Builds 300 root objects as text, each with its index as the marker's spot: "Soldier 299"
    // must end up with 299. The comma goes before every entry but the first, which keeps the JSON
    // valid.
    CrowdContent() {
        std::string crowd = R"({"objects": [)";
        for (int i = 0; i < 300; ++i) {
            crowd += (i ? "," : "") + std::string(R"({"name": "Soldier )") + std::to_string(i) +
                     R"(", "components": [{"type": "SceneMarker", "fields": {"spot": )" +
                     std::to_string(i) + "}}]}";
        }
        _content.Write("scenes/Crowd.scene.json", crowd + "]}");
        // The text "one" stands where a whole number is required, so loading fails at object A in
        // the field SceneMarker.spot.
        _content.Write("scenes/Broken.scene.json", R"({"objects": [{"name": "A", "components":
            [{"type": "SceneMarker", "fields": {"spot": "one"}}]}]})");
    }
    TempContent _content;
};

// The order of the bases matters: CrowdContent writes its files first, so the engine in
// SceneSwitchTest gets a finished folder. Destruction runs the other way, so the folder outlives
// the engine.
class AsyncLoadTest : protected CrowdContent, public SceneSwitchTest {
protected:
    AsyncLoadTest() : SceneSwitchTest(_content.Path()) {}
};

TEST_F(AsyncLoadTest, ProgressRisesOverFramesToNineTenthsThenTheSceneSwitches) {
    GameObject& old = SceneManager::GetActiveScene().CreateObject("Old");
    // Turns empty when the old scene is destroyed, so it shows how long that scene lives.
    const Ref<GameObject> oldRef(&old);
    const auto operation = SceneManager::LoadSceneAsync("Crowd");
    ASSERT_FALSE(operation->failed());
    std::vector<float> progress;
    // The limit of 100 frames lets a load that makes no progress end as a failed test instead of a
    // hang.
    while (!operation->isDone() && progress.size() < 100) {
        _engine->Step();
        // The step that completes the load also switches the scene. Leaving here keeps its
        // progress of 1.0 out of the list, so the last recorded value is the 0.9 from before the
        // switch.
        if (operation->isDone()) break;
        progress.push_back(operation->progress());
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled")
            << "the old scene runs while the new one is read";
        EXPECT_TRUE(oldRef);
    }
    ASSERT_TRUE(operation->isDone());
    // Also guarantees that the entry before the last one exists when it is read below.
    ASSERT_GE(progress.size(), 4u) << "the load is spread over frames";
    // Strictly rising: a frame that left the progress unchanged would fail too, so 0.9 may be
    // recorded just once.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_LT(progress[progress.size() - 2], 0.9f);
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);

    Scene& scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.Name(), "Crowd");
    EXPECT_EQ(scene.RootTransforms().size(), 300u);
    EXPECT_EQ(At(scene, "Soldier 299").GetComponent<SceneMarker>()->spot, 299);
    EXPECT_FALSE(oldRef) << "the old scene is gone";
}

TEST_F(AsyncLoadTest, AFailedLoadLeavesTheCurrentSceneAndLogsWhereItIsBroken) {
    std::vector<std::string> errors;
    const auto previous = Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    // The blocking load reports failure by its result; the asynchronous one below reports it
    // through the operation, at the latest after ten frames.
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    const auto operation = SceneManager::LoadSceneAsync("Broken");
    for (int i = 0; i < 10 && !operation->failed(); ++i) _engine->Step();
    Log::SetSink(previous);
    EXPECT_TRUE(operation->failed());
    // Failed and done exclude each other, so code that waits for isDone alone would wait forever
    // on a broken scene.
    EXPECT_FALSE(operation->isDone());
    _engine->Step();
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
    // One line for each of the two attempts: the asynchronous load does not repeat its error on
    // later frames.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors) {
        EXPECT_NE(
            error.find("scenes/Broken.scene.json: A: SceneMarker.spot: expected a whole number"),
            std::string::npos)
            << error;
    }
}

// [SECTION] Malformed content

struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as gtest requires.
    const char* name;
    // The complete text of the scene file, valid JSON or not. It owns its characters because many
    // cases put the text together at run time.
    std::string scene;
    const char* expected;  // "file: object path: field: problem" (or its start)
};
// gtest calls this to show the parameter of a failed test; without it the bytes of the struct
// would be printed.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

// The gun is a child so that messages have a real path to name, "Truck/Gun". The argument goes
// between the brackets of its component list. The truck has id 1 and no components, which the case
// of a reference without the component uses.
std::string TruckWithGun(const std::string& gunComponents) {
    return R"({"objects": [{"id": 1, "name": "Truck", "children": [{"id": 2, "name": "Gun",
        "components": [)" +
           gunComponents + "]}]}]}";
}

// Expects a complete JSON object, braces included, because the text is placed directly after the
// "fields" key.
std::string ProbeWith(const std::string& fields) {
    return R"({"objects": [{"name": "Truck", "components": [{"type": "SceneProbe", "fields": )" +
           fields + "}]}]}";
}

/// Objects nested `depth` deep, each the only child of the one above.
std::string NestedChildren(int depth) {
    // The first loop opens every object and the second closes them all. For a depth of 2 that
    // gives two openings, two "]}" and the last "]}" for the scene itself; the innermost list of
    // children stays empty.
    std::string scene = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) scene += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) scene += "]}";
    return scene + "]}";
}

class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    BrokenSceneTest() {
        // A chain of prefabs, each instancing the next: deeper than the loader follows.
        for (int i = 0; i < 40; ++i) {
            // Chain0 names Chain1, and so on up to Chain39, which names Chain40. Every link
            // exists, so the case that starts at Chain0 can fail only because of its depth, not
            // because of a missing file.
            _content.Write("resources/Prefabs/Chain" + std::to_string(i) + ".prefab.json",
                           R"({"root": {"name": "Link", "children": [{"prefab": "Prefabs/Chain)" +
                               std::to_string(i + 1) + R"("}]}})");
        }
        _content.Write("resources/Prefabs/Chain40.prefab.json", R"({"root": {"name": "End"}})");
        // The fault is in the prefab, so the message must name the prefab's file and not the scene
        // that uses it.
        _content.Write("resources/Prefabs/Broken.prefab.json", R"({"root": {"name": "Broken",
            "components": [{"type": "SceneProbe", "fields": {"sped": 1}}]}})");
        // Instances itself, so following it would have no end; the loader has to report the cycle.
        _content.Write("resources/Prefabs/Loop.prefab.json",
                       R"({"root": {"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}]}})");
    }
    TempContent _content;
};

TEST_P(BrokenSceneTest, FailsNamingFileObjectAndField) {
    _content.Write("scenes/Bad.scene.json", GetParam().scene);
    // Created anew for each case, so nothing that an earlier case loaded or failed to load can
    // change the result.
    ResourceCache cache(_content.Path());
    try {
        ReadScene(cache, "Bad");
        ADD_FAILURE() << "the scene loaded";
    } catch (const ContentError& error) {
        // Searches within the message, so a case may give the whole of it or just the part that
        // matters, such as "Truck/Gun: SceneProbe.offset". An exception of another type is not
        // caught and fails the test as well.
        EXPECT_NE(std::string(error.what()).find(GetParam().expected), std::string::npos)
            << error.what();
    }
}

// Each case breaks one thing. Numbers are tested at two limits: 1e400 does not fit a double and is
// refused by the JSON parser, while 3.5e38 parses but exceeds the largest float, about 3.4e38, and
// is reported with its field. Overlong texts must appear shortened in the message. The full test
// name ends in the case's name, as in "FailsNamingFileObjectAndField/UnknownField".
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{
            "UnknownComponentType", TruckWithGun(R"({"type": "Laser"})"),
            "scenes/Bad.scene.json: Truck/Gun: components: unknown component type \"Laser\""},
        BrokenCase{"UnknownField",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"speeed": 1}})"),
                   "scenes/Bad.scene.json: Truck/Gun: SceneProbe.speeed: unknown field (SceneProbe "
                   "has speed, ammo"},
        BrokenCase{"WrongValueType",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"speed": "fast"}})"),
                   "scenes/Bad.scene.json: Truck/Gun: SceneProbe.speed: expected a number"},
        BrokenCase{"WrongVectorSize",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"offset": [1, 2]}})"),
                   "Truck/Gun: SceneProbe.offset: expected an array of 3 numbers"},
        BrokenCase{"UnknownEnumValue",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"mode": "FLY"}})"),
                   "Truck/Gun: SceneProbe.mode: unknown value \"FLY\" (expected one of IDLE, "
                   "PATROL, ATTACK)"},
        BrokenCase{"DanglingReference",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"target": {"ref": 42}}})"),
                   "scenes/Bad.scene.json: Truck/Gun: SceneProbe.target: no object has id 42"},
        BrokenCase{"ReferenceWithoutTheComponent",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"partner": {"ref": 1}}})"),
                   "Truck/Gun: SceneProbe.partner: object \"Truck\" has no component of the "
                   "referenced type"},
        BrokenCase{
            "ReferencePathIntoPrefabMissing",
            R"({"objects": [{"id": 5, "prefab": "Prefabs/Tank"}, {"name": "Truck", "components":
                      [{"type": "SceneProbe", "fields": {"target": {"ref": 5, "path": "Turret/Nope"}}}]}]})",
            "Truck: SceneProbe.target: object 5 (\"Tank\") has no child \"Turret/Nope\""},
        BrokenCase{"MissingPrefab",
                   R"({"objects": [{"name": "Base", "children": [{"prefab": "Prefabs/Nope"}]}]})",
                   "scenes/Bad.scene.json: Base: prefab: Prefab \"Prefabs/Nope\" not found"},
        BrokenCase{"BrokenPrefabNamesItsOwnFile", R"({"objects": [{"prefab": "Prefabs/Broken"}]})",
                   "resources/Prefabs/Broken.prefab.json: Broken: SceneProbe.sped: unknown field"},
        BrokenCase{"PrefabContainingItself", R"({"objects": [{"prefab": "Prefabs/Loop"}]})",
                   "Prefab \"Prefabs/Loop\" contains itself"},
        BrokenCase{"MissingMesh",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"mesh": "Meshes/nope"}})"),
                   "Truck/Gun: SceneProbe.mesh: Mesh \"Meshes/nope\" not found"},
        BrokenCase{"UnsafeResourcePath",
                   TruckWithGun(R"({"type": "SceneProbe", "fields": {"mesh": "../settings"}})"),
                   "Truck/Gun: SceneProbe.mesh: resource path \"../settings\" refused"},
        BrokenCase{"OverridePathMissing",
                   R"({"objects": [{"prefab": "Prefabs/Tank", "overrides": [{"path": "Turret/Gunn",
                      "component": "SceneProbe", "fields": {"speed": 1}}]}]})",
                   "Tank: overrides.path: prefab \"Prefabs/Tank\" has no object \"Turret/Gunn\""},
        BrokenCase{"OverrideOfAMissingComponent",
                   R"({"objects": [{"prefab": "Prefabs/Tank", "overrides": [{"path": "Turret",
                      "component": "SceneMarker", "fields": {"spot": 1}}]}]})",
                   "Tank/Turret: SceneMarker: the prefab's object has no such component"},
        BrokenCase{"OverrideFieldsWithoutComponent",
                   R"({"objects": [{"prefab": "Prefabs/Tank", "overrides": [{"path": "Turret",
                      "fields": {"speed": 1}}]}]})",
                   "Tank/Turret: overrides.fields: needs the \"component\" it belongs to"},
        BrokenCase{"UnknownTag", R"({"objects": [{"name": "Truck", "tag": "Civilian"}]})",
                   "Truck: tag: unknown tag \"Civilian\""},
        BrokenCase{"UnknownLayer", R"({"objects": [{"name": "Truck", "layer": "Water2"}]})",
                   "Truck: layer: unknown layer \"Water2\" (known: 0 \"Default\""},
        BrokenCase{"LayerOutOfRange", R"({"objects": [{"name": "Truck", "layer": 32}]})",
                   "Truck: layer: layers are 0 to 31"},
        BrokenCase{"UnknownKey", R"({"objects": [{"name": "Truck", "transfrom": {}}]})",
                   "scenes/Bad.scene.json: Truck: transfrom: unknown key"},
        BrokenCase{"UnknownTransformKey",
                   R"({"objects": [{"name": "Truck", "transform": {"positon": [0, 0, 0]}}]})",
                   "Truck: transform.positon: unknown key"},
        BrokenCase{"BadRotation",
                   R"({"objects": [{"name": "Truck", "transform": {"rotation": 90}}]})",
                   "Truck: transform.rotation: expected an array of 3 numbers"},
        BrokenCase{"DuplicateId",
                   R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})",
                   "B: id: id 1 is already used by \"A\""},
        BrokenCase{"NameWithSlash", R"({"objects": [{"name": "A/B"}]})",
                   "name: a name must not be empty or contain '/'"},
        BrokenCase{"NotASceneObject", R"([1, 2])",
                   "scenes/Bad.scene.json: expected an object with \"objects\""},
        BrokenCase{
            "BadJson", "{\n  \"objects\": [\n    {\"name\": \"Truck\",}\n  ]\n}",
            "scenes/Bad.scene.json: invalid JSON, parse error at line 3, column 22: syntax error"},
        BrokenCase{"EmptyFile", "", "scenes/Bad.scene.json: invalid JSON, parse error at line 1"},
        // Inputs that once crashed or hung the game.
        BrokenCase{"NumberBeyondADouble", ProbeWith(R"({"speed": 1e400})"),
                   "scenes/Bad.scene.json: invalid JSON, number overflow parsing '1e400'"},
        BrokenCase{"FloatOverflow", ProbeWith(R"({"speed": 3.5e38})"),
                   "scenes/Bad.scene.json: Truck: SceneProbe.speed: number out of range for a float"},
        BrokenCase{"VectorOverflow", ProbeWith(R"({"offset": [0, -1e308, 0]})"),
                   "Truck: SceneProbe.offset: number out of range for a float"},
        BrokenCase{"RotationOverflow", ProbeWith(R"({"aim": [1e39, 0, 0]})"),
                   "Truck: SceneProbe.aim: number out of range for a float"},
        BrokenCase{"EnumNumberOutOfRange", ProbeWith(R"({"mode": 7})"),
                   "Truck: SceneProbe.mode: no enumeration value is 7"},
        BrokenCase{"TextTooLong", ProbeWith(R"({"label": ")" + std::string(5000, 'x') + R"("})"),
                   "SceneProbe.label: text longer than 4096 characters (\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\")"},
        BrokenCase{"UnknownEnumNameQuotedShort",
                   ProbeWith(R"({"mode": ")" + std::string(300, 'Q') + R"("})"),
                   "unknown value \"QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ...\" (expected"},
        BrokenCase{"NestedTenThousandDeep", NestedChildren(10000),
                   "children: objects nested deeper than 64 levels"},
        BrokenCase{"PrefabChainTooLong", R"({"objects": [{"prefab": "Prefabs/Chain0"}]})",
                   "prefab: prefabs nested deeper than 16 files"}),
    [](const auto& info) { return std::string(info.param.name); });

// [SECTION] Validation

TEST(ContentValidationTest, SoundContentHasNoFindings) {
    // Each finding becomes a failure of its own, so one run lists all of them.
    for (const ContentFinding& finding : ValidateContent(DataContent())) {
        ADD_FAILURE() << finding.ToString();
    }
}

TEST(ContentValidationTest, ReportsEveryBrokenFileWithItsLocation) {
    TempContent content;
    // The reference to id 9 has no matching object in this prefab, which makes the file itself a
    // finding, located at Broken/Part.
    content.Write("resources/Prefabs/Broken.prefab.json",
                  R"({"root": {"name": "Broken", "children": [{"name": "Part",
                      "components": [{"type": "SceneProbe", "fields": {"target": {"ref": 9}}}]}]}})");
    content.Write("resources/Meshes/bad.mesh", "not a mesh");
    content.Write("resources/Data/bad.json", "{ nope");
    // Valid in itself, but it instances the broken prefab. It gets a finding of its own at its
    // "prefab" key, without an object path.
    content.Write("scenes/UsesBroken.scene.json", R"({"objects": [{"prefab": "Prefabs/Broken"}]})");
    content.Write("scenes/Dangling.scene.json",
                  TruckWithGun(R"({"type": "SceneProbe", "fields": {"shell": "Prefabs/Gone"}})"));

    std::vector<std::string> found;
    for (const ContentFinding& finding : ValidateContent(content.Path())) {
        // Keeps the location and leaves out the wording of the problem. A file that cannot be
        // parsed has no object or field, so those two parts stay empty.
        found.push_back(finding.file + " | " + finding.objectPath + " | " + finding.field);
    }
    // Compares the complete list, so an extra finding, a missing one or a changed order fails. The
    // expected order is that of the file paths.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "resources/Data/bad.json |  | ",
                         "resources/Meshes/bad.mesh |  | ",
                         "resources/Prefabs/Broken.prefab.json | Broken/Part | SceneProbe.target",
                         "scenes/Dangling.scene.json | Truck/Gun | SceneProbe.shell",
                         "scenes/UsesBroken.scene.json |  | prefab",
                     }));
}

TEST(ContentValidationTest, MalformedSettingsAreAFinding) {
    TempContent content;
    // Layer 3 lies below the range of 8 to 31 that a game may name.
    content.Write("settings.json", R"({"layers": {"3": "Mine"}})");
    const auto findings = ValidateContent(content.Path());
    // findings[0] is read next, which needs at least one entry. More may follow; the test fixes
    // only the first.
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].ToString(), "settings.json: layers.3: the game names layers 8 to 31");
}

}  // namespace

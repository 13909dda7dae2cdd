/*
 * Breaks objects of a small town level and checks what is stored in its content folder and how the
 * level then plays. The folder is written before the engine starts on it; a test then breaks an
 * object through the command-line tool or by calling PrebrokenStore::Run in process. Both work on
 * the scene file on disk, so results are read back from there, either as JSON and mesh files or by
 * loading the level. Several tests address scene entries by index, which ties them to the order in
 * which TownContent writes objects and components.
 */
#include "fracture/prebroken_store.h"

#include <fstream>
#include <limits>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "fracture/fragment_item.h"
#include "fracture/geometry/fragmenter.h"
#include "fracture/geometry/mesh_metrics.h"
#include "fracture/geometry/primitive_meshes.h"
#include "fracture/mesh_conversion.h"
#include "platform/content/mesh_file.h"
#include "platform/content/resources.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/random.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using nlohmann::json;

// Creates missing parent folders and replaces an existing file. The stream is a temporary, so the
// text is flushed and the file closed by the end of the statement, before a following run reads
// it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

void WriteMesh(const fs::path& path, const Mesh& mesh) {
    fs::create_directories(path.parent_path());
    WriteMeshFile(mesh, path);
}

// A file that cannot be opened gives an empty string and no error, so a test that compares two
// reads should first check that one of them is not empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The world height of the lowest vertex of an object's mesh.
float LowestPoint(const GameObject& object) {
    // A mesh without vertices leaves this start value as the result. The object must have a
    // MeshFilter with a mesh.
    float lowest = std::numeric_limits<float>::max();
    const Matrix4& toWorld = object.transform().LocalToWorldMatrix();
    for (const Vertex& vertex : object.GetComponent<MeshFilter>()->mesh->Vertices()) {
        lowest = std::min(lowest, (toWorld * Vector4(vertex.position, 1.0f)).y);
    }
    return lowest;
}

/// A small level in a content folder of its own: ground, a coloured L-shaped
/// house with an authored Prefracture (6 fragments, an inside material), an
/// open roof sheet, a sign without a mesh, and a kiosk prefab instance.
class TownContent {
public:
    TownContent() {
        const fs::path root = _folder.Path();
        WriteFile(root / "settings.json",
                  R"({"tags": ["Ground", "DestructibleItem"], "layers": {"12": "Fragments"}})");
        WriteFile(root / "resources/Materials/Stone.material.json",
                  R"({"color": "#aa8866", "vertexColor": true})");
        WriteFile(root / "resources/Materials/Inside.material.json", R"({"color": "#555555"})");

        MeshPtr house = MeshConversion::ToMesh(PrimitiveMeshes::LBlock(2, 3, 2.0f));
        // SetColors gets one colour per vertex. The level test later checks that the fragments cut
        // from this mesh still carry colours.
        house->SetColors(
            std::vector<Color>(house->Vertices().size(), Color(0.8f, 0.3f, 0.2f, 1.0f)));
        WriteMesh(root / "resources/Meshes/House.mesh", *house);
        // root / "resources/Meshes/House.mesh");
        WriteMesh(root / "resources/Meshes/Box.mesh",
                  *MeshConversion::ToMesh(PrimitiveMeshes::SeparateFaceBox()));
        MeshData sheet = PrimitiveMeshes::SeparateFaceBox();
        sheet.submeshes[0].resize(6);  // one face of the box: an open mesh
        WriteMesh(root / "resources/Meshes/Sheet.mesh", *MeshConversion::ToMesh(sheet));

        // A nested brace list becomes a JSON object when each of its elements is a pair starting
        // with a string, and an array otherwise. A list that holds a single object therefore needs
        // one more pair of braces, as around the Chimney child below.
        const json box = {{"type", "MeshFilter"}, {"fields", {{"mesh", "Meshes/Box"}}}};
        const json renderer = {{"type", "MeshRenderer"},
                               {"fields", {{"materials", {"Materials/Stone"}}}}};
        WriteFile(root / "resources/Prefabs/Kiosk.prefab.json",
                  json{{"root",
                        {{"name", "Kiosk"},
                         {"components", {box, renderer}},
                         {"children", {{{"name", "Booth"}, {"components", {box, renderer}}}}}}}}
                      .dump(2));

        // The order here is relied on: Buildings is objects[1], its children are House 0, Roof 1,
        // Sign 2, Tower 3 and the kiosk 4, and House's Prefracture is component 3. The ground box
        // is 1 high and centred at y = -0.5, so its top lies at y = 0. The kiosk entry has no name
        // of its own, which is why ChildNames gives an empty string for it. House's fragmentRoot
        // points at Sign by id 50, so that a run has an authored reference to drop.
        const json scene = {
            {"objects",
             {{{"name", "Ground"},
               {"tag", "Ground"},
               {"transform", {{"position", {0, -0.5, 0}}}},
               {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {60, 1, 60}}}}}}}},
              {{"name", "Buildings"},
               {"children",
                {{{"name", "House"},
                  {"tag", "DestructibleItem"},
                  {"layer", "Fragments"},
                  {"transform",
                   {{"position", {1, 0, 2}}, {"rotation", {0, 30, 0}}, {"scale", {2, 2, 2}}}},
                  {"components",
                   {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Meshes/House"}}}},
                    renderer,
                    {{"type", "Rigidbody"}, {"fields", {{"mass", 4}, {"isKinematic", true}}}},
                    {{"type", "Prefracture"},
                     {"fields",
                      {{"fractureOptions",
                        {{"fragmentCount", 6}, {"insideMaterial", "Materials/Inside"}}},
                       {"fragmentRoot", {{"ref", 50}}}}}}}},
                  {"children", {{{"name", "Chimney"}}}}},
                 {{"name", "Roof"},
                  {"components",
                   {{{"type", "MeshFilter"}, {"fields", {{"mesh", "Meshes/Sheet"}}}}, renderer}}},
                 {{"id", 50}, {"name", "Sign"}},
                 {{"name", "Tower"},
                  {"components",
                   {box,
                    renderer,
                    {{"type", "Prefracture"},
                     {"fields", {{"fractureOptions", {{"fragmentCount", 0}}}}}}}}},
                 {{"prefab", "Prefabs/Kiosk"}, {"transform", {{"position", {-6, 0.5, 0}}}}}}}}}}};
        WriteFile(SceneFile(), scene.dump(2));
    }

    const fs::path& Folder() const { return _folder.Path(); }
    fs::path SceneFile() const { return _folder.Path() / "scenes/Town.scene.json"; }
    // The object's path in the scene becomes nested folders, so Buildings/House ends up in
    // Town/Buildings/House.
    fs::path MeshFolder(const std::string& object) const {
        return _folder.Path() / "resources/Prebroken/Town" / object;
    }
    size_t MeshFiles(const std::string& object) const {
        size_t count = 0;
        // Throws when the folder does not exist, so call this after a successful run. Counting the
        // files shows whether meshes of an earlier, larger break were left behind.
        for (const auto& file : fs::directory_iterator(MeshFolder(object)))
            count += file.path().extension() == ".mesh";
        return count;
    }
    // Parses the file anew at each call, so a result taken before a run does not show what that
    // run changed.
    json SceneJson() const { return json::parse(ReadFile(SceneFile())); }

    int Prefracture(const std::string& object, const std::string& extra,
                    std::string* output) const {
        // Object and folder are put in single quotes for the shell and must not contain one
        // themselves. The extra text is left unquoted so that it can hold several options, as in
        // "--seed 4 --count 4". The tests expect exit code 0 for a stored break and 2 for a
        // refused request.
        return testsupport::RunCommand(testsupport::AuthorExecutable().string() +
                                           " prefracture --scene Town --object '" + object +
                                           "' --content '" + Folder().string() + "' " + extra,
                                       output);
    }

private:
    // Belongs to the first base of the fixture, so it is made before the engine and destroyed
    // after it.
    testsupport::TempDir _folder;
};

/// An engine running the town's content folder (made before the engine).
class PrebrokenStoreTest : private TownContent, public testsupport::EngineTest {
protected:
    // Bases are built in the order they are listed, so TownContent has written the folder by the
    // time its path goes into the engine options. Swapping the two bases would read the path of a
    // folder that is not made yet.
    PrebrokenStoreTest() : EngineTest(Options(TownContent::Folder())) {}
    // Static because it runs while the EngineTest base is still waiting for its argument, when no
    // member of that base may be used.
    static EngineOptions Options(const fs::path& content) {
        EngineOptions options = DefaultOptions({});
        options.contentDir = content;
        return options;
    }
    const TownContent& Town() const { return *this; }

    // An entry without a name gives an empty string and one without children an empty list, so
    // prefab instances and leaves need no special care.
    static std::vector<std::string> ChildNames(const json& entry) {
        std::vector<std::string> names;
        for (const json& child : entry.value("children", json::array()))
            names.push_back(child.value("name", ""));
        return names;
    }
};

TEST_F(PrebrokenStoreTest, StoresHeldFragmentsBesideTheSourceAndReplacesThemOnARerun) {
    std::string output;
    // No count is given, so the 6 of the authored options applies. The warning counts House's one
    // child, Chimney.
    ASSERT_EQ(Town().Prefracture("Buildings/House", "--seed 3", &output), 0) << output;
    EXPECT_NE(output.find("6 fragments"), std::string::npos) << output;
    EXPECT_NE(output.find("warning: its 1 children are hidden with it"), std::string::npos)
        << output;
    const std::string firstMesh = ReadFile(Town().MeshFolder("Buildings/House") / "Fragment0.mesh");
    ASSERT_FALSE(firstMesh.empty());

    // The same seed again gives the same fragments, and still one root.
    ASSERT_EQ(Town().Prefracture("Buildings/House", "--seed 3", &output), 0) << output;
    EXPECT_EQ(ReadFile(Town().MeshFolder("Buildings/House") / "Fragment0.mesh"), firstMesh);
    // The count on the command line wins over the authored 6. Four files afterwards means that
    // Fragment4 and Fragment5 of the earlier runs are gone and not just the first four
    // overwritten.
    ASSERT_EQ(Town().Prefracture("Buildings/House", "--seed 4 --count 4", &output), 0) << output;
    EXPECT_EQ(Town().MeshFiles("Buildings/House"), 4u);

    const json buildings = Town().SceneJson()["objects"][1];
    // Three runs leave a single HouseFragments, directly behind its source. The source was already
    // inactive for the second and third run, which must not stop them from finding it.
    EXPECT_EQ(ChildNames(buildings),
              (std::vector<std::string>{"House", "HouseFragments", "Roof", "Sign", "Tower", ""}));
    EXPECT_EQ(buildings["children"][0]["active"], false);
    // The authored root reference is dropped: the tool's root stands beside the source.
    EXPECT_FALSE(buildings["children"][0]["components"][3]["fields"].contains("fragmentRoot"));
    const json& root = buildings["children"][1];
    // The root takes over the source's own position and rotation, relative to the same parent.
    // Whole numbers compare equal to floating ones in this JSON library, so it does not matter if
    // they are written back as 1.0.
    EXPECT_EQ(root["transform"]["position"], json({1, 0, 2}));
    EXPECT_EQ(root["transform"]["rotation"], json({0, 30, 0}));
    ASSERT_EQ(root["children"].size(), 4u);
    EXPECT_EQ(root["children"][0]["tag"], "DestructibleItem");
    EXPECT_EQ(root["children"][0]["layer"], "Fragments");

    // The root holds the support graph: each fragment by its id, which lie
    // on which, the ones on the ground and their heights.
    ASSERT_EQ(root["components"].size(), 1u);
    const json& support = root["components"][0];
    EXPECT_EQ(support["type"], "FragmentSupport");
    const json& fields = support["fields"];
    ASSERT_EQ(fields["pieces"].size(), 4u);
    // The order of the pieces has to match the order of the children, since restsOn, grounded and
    // heights refer to pieces by index.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(fields["pieces"][i]["ref"], root["children"][i]["id"]);
    EXPECT_EQ(fields["heights"].size(), 4u);
    EXPECT_FALSE(fields["grounded"].empty());
    EXPECT_TRUE(fields["restsOn"].is_array());  // four pieces of an L all stand on the ground
}

TEST_F(PrebrokenStoreTest, GroupReleaseOrNoCollapseStoresNoSupport) {
    // Each pair has one setting that rules out support while the other would allow it, so either
    // must be enough alone.
    const std::pair<bool, bool> cases[] = {{true, true}, {false, false}};  // unFreezeAll, collapse
    for (const auto& [unFreezeAll, collapse] : cases) {
        SCOPED_TRACE(unFreezeAll ? "group release" : "no collapse");
        json scene = Town().SceneJson();
        // This reference points into the local copy, so the edit reaches the run only through the
        // WriteFile below. In the second round the file already holds a fragment root from the
        // first, but House is still child 0 and its components keep their order.
        json& prefracture = scene["objects"][1]["children"][0]["components"][3]["fields"];
        prefracture["fractureOptions"]["unFreezeAll"] = unFreezeAll;
        prefracture["prefractureOptions"] = {{"collapseBySupport", collapse}};
        WriteFile(Town().SceneFile(), scene.dump(2));
        PrebrokenRequest request;
        request.contentDir = Town().Folder();
        request.scene = "Town";
        request.objectPath = "Buildings/House";
        PrebrokenStore::Run(request);
        // Child 1 is the new root. If none had been stored, Roof would stand here, and its
        // components would fail the check as well.
        EXPECT_FALSE(Town().SceneJson()["objects"][1]["children"][1].contains("components"));
    }
}

TEST_F(PrebrokenStoreTest, FragmentsThatFailTheirChecksFailTheBreakNamingTheFragment) {
    // A yard of two buildings: an L-shaped barn broken into 32, and a pebble
    // (8 shared corners: too few vertices for a collider) left in one piece.
    const fs::path root = Town().Folder();
    WriteMesh(root / "resources/Meshes/Barn.mesh", *MeshConversion::ToMesh(PrimitiveMeshes::LBlock()));
    MeshData pebble = PrimitiveMeshes::Box();
    // Shrinks the unit box to edges of 0.2 around its centre while keeping its 8 vertices.
    for (glm::vec3& p : pebble.positions) p *= 0.2f;
    WriteMesh(root / "resources/Meshes/Pebble.mesh", *MeshConversion::ToMesh(pebble));
    // The buildings get no transform. A count of 1 leaves the pebble without another fragment to
    // be merged into.
    auto building = [](const char* name, const char* mesh, int count) {
        return json{{"name", name},
                    {"components",
                     {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
                      {{"type", "MeshRenderer"}, {"fields", {{"materials", {"Materials/Stone"}}}}},
                      {{"type", "Prefracture"},
                       {"fields", {{"fractureOptions", {{"fragmentCount", count}}}}}}}}};
    };
    WriteFile(root / "scenes/Yard.scene.json",
              json{{"objects",
                    {{{"name", "Buildings"},
                      {"children", {building("Barn", "Meshes/Barn", 32),
                                    building("Pebble", "Meshes/Pebble", 1)}}}}}}
                  .dump(2));

    // An open fragment is rare (docs/fracture.md lists the known cases): the
    // first seed that gives the barn one, broken as the store breaks it.
    std::optional<std::pair<uint64_t, size_t>> open;
    FractureCutOptions cut;
    cut.fragmentCount = 32;
    for (uint64_t seed = 1; seed <= 300 && !open; ++seed) {
        // Seeding first and then drawing from the same generator has to repeat the numbers the
        // store will draw for this seed. If the store's seeding, options or order of draws change,
        // the seed found here no longer leads to the same open fragment.
        Random::InitState(seed);
        const auto pieces = Fragmenter::Fracture(
            PrimitiveMeshes::LBlock(), cut, [](float a, float b) { return Random::Range(a, b); }, true);
        for (size_t i = 0; i < pieces.size() && !open; ++i) {
            // Keeps the first open piece of the first such seed, and both loops then stop. Its
            // index is also the number expected in the fragment's name, so a break with several
            // open pieces is expected to report the lowest.
            if (MeshMetrics::OpenEdgeCount(pieces[i].ToMesh()) > 0) open.emplace(seed, i);
        }
    }

    struct Case {
        std::string object;
        uint64_t seed;
        std::string problem;
    };
    std::vector<Case> cases = {
        {"Buildings/Pebble", 1,
         "scene \"Yard\", object \"Buildings/Pebble\": Fragment0 is too small or too flat for a "
         "collider (8 vertices) and touches no other fragment"}};
    if (open) {
        // The expected text ends at the bracket, because the number of open edges behind it
        // depends on the seed found.
        cases.push_back({"Buildings/Barn", open->first,
                         "scene \"Yard\", object \"Buildings/Barn\": Fragment" +
                             std::to_string(open->second) + " is not closed ("});
    } else {
        // Without such a seed the test fails, but the pebble case still runs.
        ADD_FAILURE() << "no seed up to 300 leaves a barn fragment open: find another case";
    }
    const std::string before = ReadFile(root / "scenes/Yard.scene.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        PrebrokenRequest request;
        request.contentDir = root;
        request.scene = "Yard";
        request.objectPath = c.object;
        request.seed = c.seed;
        try {
            PrebrokenStore::Run(request);
            ADD_FAILURE() << "no error";
        } catch (const PrebrokenError& error) {
            // The kind is checked besides the text, so that a caller can tell a bad fragment from
            // other failures without reading the message.
            EXPECT_EQ(error.GetKind(), PrebrokenError::Kind::Fragment);
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
    // Both breaks failed, and the scene file must be the same to the byte: no source switched off,
    // no root added.
    EXPECT_EQ(ReadFile(root / "scenes/Yard.scene.json"), before);
}

TEST_F(PrebrokenStoreTest, TheLevelLoadsWithTheFragmentsHeldUntilABlastFreesThem) {
    std::string output;
    ASSERT_EQ(Town().Prefracture("Buildings/House", "", &output), 0) << output;
    Physics::SetGravity(Vector3(0, -9.81f, 0));
    ASSERT_TRUE(SceneManager::LoadScene("Town"));
    StepFrames(2);
    GameObject* root = Scene().Find("Buildings/HouseFragments");
    ASSERT_NE(root, nullptr);
    // Scene().Find passes over inactive objects, so null here shows that the source was switched
    // off.
    EXPECT_EQ(Scene().Find("Buildings/House"), nullptr);  // deactivated

    std::vector<GameObject*> fragments;
    std::vector<Vector3> start;
    for (Transform* child : root->transform().Children()) fragments.push_back(&child->gameObject());
    ASSERT_EQ(fragments.size(), 6u);
    // The other fragments are compared with this pointer, so equal but separately loaded materials
    // would fail.
    const MaterialPtr stone = fragments[0]->GetComponent<MeshRenderer>()->materials[0];
    for (GameObject* fragment : fragments) {
        SCOPED_TRACE(fragment->Name());
        const auto* item = fragment->GetComponent<FragmentItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isFrozen);
        // The stored reference has to resolve to the fragment's own body, not to that of a sibling
        // or of the source.
        ASSERT_EQ(item->fragmentRigidbody.Get(), fragment->GetComponent<Rigidbody>());
        EXPECT_TRUE(item->fragmentRigidbody->IsKinematic());
        // A fragment gets the source's full mass of 4 and not a sixth of it, so the six together
        // weigh 24.
        EXPECT_EQ(item->fragmentRigidbody->Mass(), 4.0f);
        const auto* renderer = fragment->GetComponent<MeshRenderer>();
        ASSERT_EQ(renderer->materials.size(), 2u);
        EXPECT_EQ(renderer->materials[0], stone);  // one material for the whole house: one batch
        EXPECT_EQ(renderer->materials[1]->name, "Inside");
        EXPECT_FALSE(fragment->GetComponent<MeshFilter>()->mesh->Colors().empty());
        const auto* collider = fragment->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        // Collider and renderer must share one mesh object; a copy with the same vertices would
        // not pass.
        EXPECT_EQ(collider->SharedMesh(), fragment->GetComponent<MeshFilter>()->mesh);
        start.push_back(renderer->bounds().center);
    }
    // Together the fragments fill the house's place.
    Bounds whole = fragments[0]->GetComponent<MeshRenderer>()->bounds();
    for (GameObject* fragment : fragments)
        whole.Encapsulate(fragment->GetComponent<MeshRenderer>()->bounds());
    // The house is inactive and cannot be reached through Scene().Find, but the parent's transform
    // still finds it. Its bounds and position are needed below.
    Transform* houseTransform = root->transform().Parent()->Find("House");
    ASSERT_NE(houseTransform, nullptr);
    GameObject* house = &houseTransform->gameObject();
    const Bounds original = house->GetComponent<MeshRenderer>()->bounds();
    EXPECT_LT(glm::distance(whole.Min(), original.Min()), 1e-3f);
    EXPECT_LT(glm::distance(whole.Max(), original.Max()), 1e-3f);

    StepSeconds(1.0);
    for (size_t i = 0; i < fragments.size(); ++i) {
        // Compared exactly and without a tolerance: held bodies are kinematic, so a second of
        // gravity must not shift them at all.
        EXPECT_EQ(fragments[i]->GetComponent<MeshRenderer>()->bounds().center, start[i]);
    }

    // A blast as the explosions do it: release, unlock, push.
    const Vector3 center = house->transform().Position() + Vector3(0, 1, 0);
    // The centre is one unit above the house's origin, at (1, 1, 2), and the radius of 10 also
    // reaches the ground's collider. That one has no rigidbody, so the next check skips it.
    for (Collider* collider : Physics::OverlapSphere(center, 10.0f)) {
        Rigidbody* body = collider->AttachedRigidbody();
        if (!body || !body->gameObject().CompareTag("DestructibleItem")) continue;
        // Has to come before the push, because a kinematic body does not react to forces.
        if (auto* item = body->GetComponent<FragmentItem>()) item->Unfreeze(false);
        body->SetConstraints(RigidbodyConstraints::None);
        body->SetUseGravity(true);
        body->AddExplosionForce(40.0f, center, 10.0f, 1.0f, ForceMode::Impulse);
    }
    StepSeconds(8.0);
    int moved = 0, asleep = 0;
    for (size_t i = 0; i < fragments.size(); ++i) {
        const auto* body = fragments[i]->GetComponent<Rigidbody>();
        // A fragment the blast did not reach would still be kinematic here, so this covers the
        // release of all six.
        EXPECT_FALSE(body->IsKinematic());
        // Adds 1 when the centre has travelled more than half a unit, which tells a real push from
        // mere settling.
        moved += glm::distance(fragments[i]->GetComponent<MeshRenderer>()->bounds().center,
                               start[i]) > 0.5f;
        asleep += body->IsSleeping();
        // The ground's top is at y = 0, and 0.05 below it is allowed for contact overlap. The
        // vertices are measured and not the bounds, so a tilted piece is judged by its true lowest
        // corner.
        EXPECT_GT(LowestPoint(*fragments[i]), -0.05f);  // on the ground, not through it
    }
    EXPECT_EQ(moved, 6);
    EXPECT_EQ(asleep, 6);  // at rest, the released fragments cost nothing
}

TEST_F(PrebrokenStoreTest, APrefabInstanceBreaksAsAWhole) {
    std::string output;
    // The kiosk has no Prefracture component, so a break needs none as long as the request gives
    // what it wants.
    ASSERT_EQ(Town().Prefracture("Buildings/Kiosk", "--count 3", &output), 0) << output;
    const json buildings = Town().SceneJson()["objects"][1];
    // The five authored children plus the new root. The instance keeps its entry at index 4 and is
    // switched off there, and the root follows it, named after the prefab's own root because the
    // entry has no name.
    ASSERT_EQ(buildings["children"].size(), 6u);
    EXPECT_EQ(buildings["children"][4]["active"], false);
    EXPECT_EQ(buildings["children"][5]["name"], "KioskFragments");
    EXPECT_EQ(buildings["children"][5]["transform"]["position"], json({-6, 0.5, 0}));
    ASSERT_TRUE(SceneManager::LoadScene("Town"));
    StepFrames(2);
    ASSERT_NE(Scene().Find("Buildings/KioskFragments"), nullptr);
    EXPECT_EQ(Scene().Find("Buildings/KioskFragments")->transform().ChildCount(), 3);
}

TEST_F(PrebrokenStoreTest, ProblemsNameTheSceneTheObjectAndWhatIsWrong) {
    struct Case {
        std::string scene, object, problem;
    };
    // The mistakes run from the scene's name through the object's path to its mesh, its options
    // and its place inside a prefab. Booth exists in the prefab's file but not in the scene's,
    // which is why it is refused while Kiosk itself can be broken.
    const Case cases[] = {
        {"Nowhere", "House", "scene \"Nowhere\": no such scene"},
        {"../Town", "House", "not a scene name"},
        {"Town", "Buildings/Castle", "scene \"Town\", object \"Buildings/Castle\": no such object"},
        {"Town", "Buildings/Sign", "object \"Buildings/Sign\": has no mesh"},
        {"Town", "Buildings/Roof", "\"Meshes/Sheet\" is not closed"},
        {"Town", "Buildings/Tower", "fragmentCount 0 is outside 1 to 1024"},
        {"Town", "Buildings/Kiosk/Booth", "lies inside the prefab instance \"Kiosk\""},
    };
    const std::string before = ReadFile(Town().SceneFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        PrebrokenRequest request;
        request.contentDir = Town().Folder();
        request.scene = c.scene;
        request.objectPath = c.object;
        try {
            PrebrokenStore::Run(request);
            ADD_FAILURE() << "no error";
        } catch (const PrebrokenError& error) {
            // Looks for a part of the message, as several cases leave out the scene and object
            // named in front of it.
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
    // One comparison after the loop is enough, since a change by any of the refused requests would
    // still show in the file.
    EXPECT_EQ(ReadFile(Town().SceneFile()), before);
    std::string output;
    // The same mistake through the tool has to give exit code 2 and the same message in its
    // output.
    EXPECT_EQ(Town().Prefracture("Buildings/Castle", "", &output), 2);
    EXPECT_NE(output.find("no such object"), std::string::npos) << output;
    // A count of 0 on the command line is reported under the option's name, unlike Tower's
    // authored 0, which is reported as fragmentCount.
    EXPECT_EQ(Town().Prefracture("Buildings/House", "--count 0", &output), 2);
    EXPECT_NE(output.find("--count must be"), std::string::npos) << output;
}

}  // namespace

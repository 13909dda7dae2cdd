// Resources by path: path safety, loading once, missing and malformed files,
// loaders added by other modules, unloading, prefab templates; project settings.

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/content_fault.h"
#include "platform/content/prefab.h"
#include "platform/content/project_settings.h"
#include "platform/content/resource_field.h"
#include "platform/content/resource_path.h"
#include "platform/content/resources.h"
#include "platform/content/text_asset.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_content.h"

namespace {

using namespace engine;

/// A resource type of another module, with its loader registered the way
/// such modules do it.
struct TestClip {
    // The whole text of the clip's file. The loader below refuses an empty one, so a clip that was
    // loaded has at least one character here.
    std::string samples;
};

// The constant exists for its initializer: the call runs during static initialization, so the type
// is known before a test body asks for a clip. Content names a clip without its extension:
// "Sounds/pop" is read from resources/Sounds/pop.clip.
const bool clipLoader =
    Resources::RegisterLoader<TestClip>("TestClip", {".clip"}, [](const ResourceSource& source) {
        std::string samples = source.ReadText();
        // The text given to Fail reaches the log behind the file's path, so it only has to state
        // the problem. Load then hands its caller a null pointer.
        if (samples.empty()) source.Fail("the clip has no samples");
        return std::make_shared<TestClip>(TestClip{std::move(samples)});
    });

class CrateProbe : public Component {
public:
    float weight = 0.0f;
    std::shared_ptr<TestClip> sound;
    // Not listed in the registration below, so content cannot set it. It tells a template, which
    // stays at 0, from an instance that woke once.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};
// The registered names are the keys a prefab's "fields" object uses: "weight": 4 fills the float,
// and "sound": "Sounds/pop" loads the clip and stores the shared pointer.
RIDGEFIRE_COMPONENT(CrateProbe, RF_FIELD(weight), RF_FIELD(sound));

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // An output stream does not create folders, so without this line a write into a new subfolder
    // would produce no file.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps each newline a single byte on every platform. The unnamed stream closes at
    // the end of the statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << text;
}

/// A headless engine on a temporary content folder, recording every log line.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        Write("resources/Sounds/pop.clip", "pop");
        Write("resources/Sounds/silent.clip", "");
        Write("resources/Data/notes.txt", "notes");
        Write("resources/Data/table.json", R"({"levels": [1, 2]})");
        Write("resources/Data/broken.json", "{\n  \"levels\": [1, 2,\n}");
        Write("resources/Prefabs/Crate.prefab.json", R"({"root": {"name": "Crate",
            "components": [{"type": "CrateProbe", "fields": {"weight": 4, "sound": "Sounds/pop"}}],
            "children": [{"name": "Lid"}]}})");
        // Lies beside the resources folder, so "../secret" would reach a real file if it were
        // followed.
        Write("secret.txt", "outside the resources folder");
        EngineOptions options;
        options.contentDir = _content.Path();
        options.dataDir = _content.Path();
        _engine = std::make_unique<Engine>(options);
        _previousLevel = Log::MinimumLevel();
        // A missing resource is logged at Debug level, which the usual minimum may filter out.
        Log::SetMinimumLevel(LogLevel::Debug);
        // Installed after the engine is built, so startup messages stay out of the counts the
        // tests make. The view is copied into a string because it need not outlive the call.
        _previousSink = Log::SetSink(
            [this](LogLevel level, std::string_view line) { _lines.emplace_back(level, line); });
    }
    ~ResourcesTest() override {
        // The sink captures this fixture, so it goes first; lines logged while the engine shuts
        // down no longer reach _lines.
        Log::SetSink(_previousSink);
        Log::SetMinimumLevel(_previousLevel);
        _engine.reset();
        // Resources is shared by the whole process. Pointing it at no content keeps the next test
        // from seeing this fixture's folder or cached objects.
        Resources::CacheFor({});
    }
    void Write(const std::string& relative, const std::string& text) {
        WriteFile(_content.Path() / relative, text);
    }

    // Declared before the engine and so destroyed after it: the folder exists for as long as the
    // engine can read from it.
    testsupport::TempDir _content;
    std::unique_ptr<Engine> _engine;
    std::vector<std::pair<LogLevel, std::string>> _lines;
    Log::Sink _previousSink;
    LogLevel _previousLevel = LogLevel::Info;
};

TEST_F(ResourcesTest, PathsThatWouldLeaveTheContentFolderAreRefused) {
    // Proves that the escaping path leads to an existing file. Without this, a null result could
    // simply mean that nothing was there.
    ASSERT_TRUE(std::filesystem::exists(_content.Path() / "resources/../secret.txt"));
    for (const char* path : {"../secret", "Data/../../secret", "/etc/passwd", "Data\\notes",
                             "Data//notes", "./Data/notes", "Data/./notes", "Data/", ""}) {
        SCOPED_TRACE(path);
        // Each path is judged by its own lines, so the exact count below holds for every turn of
        // the loop.
        _lines.clear();
        EXPECT_FALSE(ResourcePathProblem(path).empty());
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        EXPECT_FALSE(Resources::Exists(path));
        // Three calls took the path, yet one warning is expected in total. ASSERT stops here on an
        // empty list, before _lines[0] is read.
        ASSERT_EQ(_lines.size(), 1u);
        EXPECT_EQ(_lines[0].first, LogLevel::Warning);
        EXPECT_NE(_lines[0].second.find("refused"), std::string::npos) << _lines[0].second;
    }
    // The counterpart to the refusals: the same file loads under its plain path, so the spelling
    // was what got "Data/./notes" refused.
    ASSERT_NE(Resources::Load<TextAsset>("Data/notes"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/notes")->text, "notes");
}

TEST_F(ResourcesTest, EachResourceLoadsOnceAndIsShared) {
    const auto clip = Resources::Load<TestClip>("Sounds/pop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples, "pop");
    // Compares pointers, not contents: the second request must return the object already loaded.
    EXPECT_EQ(Resources::Load<TestClip>("Sounds/pop"), clip);
    EXPECT_TRUE(Resources::Exists("Sounds/pop"));
    const auto table = Resources::Load<Json>("Data/table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)["levels"][1], 2);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/table")->text, R"({"levels": [1, 2]})")
        << "the same file as another type is another resource";
    Resources::Clear();
    // The old clip is still held here, so a newly read one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(Resources::Load<TestClip>("Sounds/pop"), clip) << "read again after Clear";
    EXPECT_TRUE(_lines.empty());
}

TEST_F(ResourcesTest, MissingResourceIsEmptyWithOneDebugLine) {
    EXPECT_EQ(Resources::Load<TestClip>("Sounds/none"), nullptr);
    // The miss is remembered: two loads and one Exists call leave a single line in the log.
    EXPECT_EQ(Resources::Load<TestClip>("Sounds/none"), nullptr);
    EXPECT_FALSE(Resources::Exists("Sounds/none"));
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_EQ(_lines[0].first, LogLevel::Debug);
    EXPECT_EQ(_lines[0].second,
              "TestClip \"Sounds/none\" not found (no resources/Sounds/none.clip)");
}

TEST_F(ResourcesTest, MalformedResourceIsEmptyWithOneErrorNamingTheFile) {
    EXPECT_EQ(Resources::Load<Json>("Data/broken"), nullptr);
    // A failed parse is remembered too. The two lines expected below are one for the JSON file and
    // one for the clip.
    EXPECT_EQ(Resources::Load<Json>("Data/broken"), nullptr);
    EXPECT_EQ(Resources::Load<TestClip>("Sounds/silent"), nullptr);
    ASSERT_EQ(_lines.size(), 2u);
    EXPECT_EQ(_lines[0].first, LogLevel::Error);
    EXPECT_TRUE(_lines[0].second.starts_with(
        "resources/Data/broken.json: invalid JSON, parse error at line 3, column 1"))
        << _lines[0].second;
    EXPECT_EQ(_lines[1].second, "resources/Sounds/silent.clip: the clip has no samples");
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNothingHolds) {
    const auto held = Resources::Load<TextAsset>("Data/notes");
    // The shared pointer returned by Load is a temporary, so after this statement only the cache
    // keeps the table alive.
    const std::weak_ptr<Json> table = Resources::Load<Json>("Data/table");
    // The crate's template holds the clip: both go together once unused.
    const std::weak_ptr<Prefab> crate = Resources::Load<Prefab>("Prefabs/Crate");
    const std::weak_ptr<TestClip> clip = Resources::Load<TestClip>("Sounds/pop");
    ASSERT_FALSE(crate.expired());
    // The clip is held by the cache and also by the crate's template. It becomes unused only once
    // the crate is dropped, so one pass that met the clip first would leave it behind.
    Resources::UnloadUnused();
    EXPECT_TRUE(table.expired());
    EXPECT_TRUE(crate.expired());
    EXPECT_TRUE(clip.expired());
    // The pointer in held kept the notes in use, so the cache must still return that same object.
    EXPECT_EQ(Resources::Load<TextAsset>("Data/notes"), held);
}

TEST_F(ResourcesTest, PrefabTemplateNeverWakesAndItsInstancesDo) {
    const PrefabPtr crate = Resources::Load<Prefab>("Prefabs/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Path(), "Prefabs/Crate");
    const GameObject& root = crate->Root();
    EXPECT_FALSE(root.GetScene().IsLive());
    // The template lives in a scene of its own that is not live, which is why its components do
    // not wake.
    EXPECT_NE(&root.GetScene(), &SceneManager::GetActiveScene());
    EXPECT_EQ(root.GetComponent<CrateProbe>()->awakeCount, 0);
    EXPECT_EQ(root.GetComponent<CrateProbe>()->sound, Resources::Load<TestClip>("Sounds/pop"));

    // Copies the template's whole tree into the active scene, where the copy wakes at once: its
    // count is 1 below without a frame being stepped.
    GameObject& copy = Instantiate(*crate, Vector3(1, 2, 3), Quat::identity);
    EXPECT_EQ(&copy.GetScene(), &SceneManager::GetActiveScene());
    EXPECT_EQ(copy.Name(), "Crate");
    EXPECT_EQ(copy.transform().Position(), Vector3(1, 2, 3));
    ASSERT_EQ(copy.transform().ChildCount(), 1);
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().Name(), "Lid");
    const auto* probe = copy.GetComponent<CrateProbe>();
    EXPECT_FLOAT_EQ(probe->weight, 4.0f);
    EXPECT_EQ(probe->sound, root.GetComponent<CrateProbe>()->sound) << "copies share resources";
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(root.GetComponent<CrateProbe>()->awakeCount, 0);
}

TEST_F(ResourcesTest, ABrokenPrefabIsEmptyWithItsLocation) {
    // Written after the engine started; the file is first looked for when Load asks for it.
    Write("resources/Prefabs/Bad.prefab.json", R"({"root": {"name": "Bad",
        "components": [{"type": "CrateProbe", "fields": {"sound": "Sounds/silent"}}]}})");
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Bad"), nullptr);
    // Two resources fail but one line is logged: the clip's own message is appended to the
    // prefab's, after the object and field that named it.
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_EQ(_lines[0].second,
              "resources/Prefabs/Bad.prefab.json: Bad: CrateProbe.sound: "
              "resources/Sounds/silent.clip: the clip has no samples");
}

// [SECTION] Project settings

using testsupport::DataContent;

TEST(ProjectSettingsTest, NamesLayersAndTagsFromTheContentFolder) {
    const ProjectSettings settings = ProjectSettings::Load(DataContent());
    EXPECT_EQ(settings.LayerFromName("Default"), 0);
    EXPECT_EQ(settings.LayerFromName("Ignore Raycast"), 2);
    EXPECT_EQ(settings.LayerFromName("Ground"), 8);
    EXPECT_EQ(settings.LayerFromName("Enemies"), 10);
    EXPECT_EQ(settings.LayerFromName("Nothing"), -1);
    EXPECT_EQ(settings.LayerName(9), "Player");
    EXPECT_EQ(settings.LayerName(20), "");
    EXPECT_TRUE(settings.KnowsTag("Untagged"));
    EXPECT_TRUE(settings.KnowsTag("Bullet"));
    EXPECT_FALSE(settings.KnowsTag("Civilian"));

    // A folder without settings.json still gives the built-in layers. Names the game would add are
    // unknown and give -1.
    testsupport::TempDir bare;
    const ProjectSettings builtIn = ProjectSettings::Load(bare.Path());
    EXPECT_EQ(builtIn.LayerFromName("Ignore Raycast"), 2);
    EXPECT_EQ(builtIn.LayerFromName("Ground"), -1);
    EXPECT_TRUE(builtIn.KnowsTag("Anything")) << "no list: any tag";
}

TEST(ProjectSettingsTest, MalformedSettingsNameTheEntry) {
    // Each pair holds the text of a settings file and the start of the message it must cause. In
    // the first, layer 31 is accepted and 32 is the one reported.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": {"31": "Top", "32": "Beyond"}})",
         "settings.json: layers.32: the game names layers 8 to 31"},
        {R"({"layers": {"8": "Ignore Raycast"}})",
         "settings.json: layers.8: the name \"Ignore Raycast\" is already layer 2"},
        {R"({"layers": {"eight": "Ground"}})", "settings.json: layers.eight: the game names"},
        {R"({"tags": "Player"})", "settings.json: tags: expected an array of names"},
        {R"({"tags": [""]})", "settings.json: tags: expected an array of names"},
        {R"({"sortingLayers": []})", "settings.json: sortingLayers: unknown setting"},
        {R"({"tags": [)", "settings.json: invalid JSON, parse error at line 1"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        testsupport::TempDir folder;
        WriteFile(folder.Path() / "settings.json", text);
        try {
            ProjectSettings::Load(folder.Path());
            // Reached only when Load did not throw, so settings accepted by mistake fail the test
            // instead of passing unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const ContentFault& fault) {
            EXPECT_TRUE(fault.Finding().ToString().starts_with(expected)) << fault.what();
        }
    }
}

}  // namespace

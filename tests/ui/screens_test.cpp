/*
 * Gives interface tests a known starting state and one call that builds a level scene and runs its
 * first frame. State that outlives a scene is cleared both when a fixture is constructed and when
 * it is destroyed, so a test neither inherits nor leaves behind a game state or an open
 * advertisement. A test stores its level with SetLevel first and then calls Build, so that the
 * prefabs come up on the right level.
 */
#include "tests/ui/screens_test.h"

#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/services/ads_stand_in.h"
#include "platform/transform.h"

namespace uitest {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;
using Assets::Scripts::Utils::LevelHandlers;

namespace {
/// What outlives a scene: the game state, the level data and the ads
/// stand-in (an advertisement a level end opened would still be on screen).
void Reset() {
    LevelHandlers::ResetInstance();
    DataState::GameState = GameState::MAIN_MENU;
    AdsStandIn::Reset();
}
}  // namespace

ScreensTest::ScreensTest() {
    Reset();
}
ScreensTest::ScreensTest(EngineOptions options) : EngineTest(std::move(options)) {
    Reset();
}
ScreensTest::~ScreensTest() {
    Reset();
}

void ScreensTest::SetLevel(int level) {
    LevelDatabase::SetCurrentLevel(level);
    LevelHandlers::ResetInstance();
}

Assets::Scripts::Global::GameManager& ScreensTest::Build(
    std::initializer_list<const char*> prefabs, const std::function<void(engine::Scene&)>& more) {
    Assets::Scripts::Global::GameManager* manager = nullptr;
    {
        // The inner block closes the build before StepFrames, so the first frame runs on a
        // complete scene.
        Scene::BuildScope building(Scene());
        manager = Scene().CreateObject("Game").AddComponent<Assets::Scripts::Global::GameManager>();
        for (const char* path : prefabs) {
            const PrefabPtr prefab = Resources::Load<Prefab>(path);
            // A path that fails to load is recorded and skipped, so one run reports all the bad
            // paths.
            EXPECT_TRUE(prefab) << path;
            if (prefab) Instantiate(*prefab);
        }
        if (more) more(Scene());
    }
    StepFrames(1);
    return *manager;
}

GameObject* ScreensTest::Child(GameObject& root, std::string_view name) {
    // Depth-first with root itself included: among equal names, the first one met in child order
    // wins.
    if (root.Name() == name) return &root;
    for (Transform* child : root.transform().Children()) {
        if (GameObject* found = Child(child->gameObject(), name)) return found;
    }
    return nullptr;
}

}  // namespace uitest

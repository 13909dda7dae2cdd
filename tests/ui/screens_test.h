#pragma once
// Scene tests of the interface: a headless level scene with the game manager
// and whichever of the game's screen prefabs a test spawns, built in one go so
// that every Awake sees everything, then stepped frame by frame.

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

namespace uitest {

class ScreensTest : public testsupport::EngineTest {
protected:
    /// State MAIN_MENU, no level data and no advertisement (all outlive scenes).
    ScreensTest();
    explicit ScreensTest(engine::EngineOptions options);
    ~ScreensTest() override;

    /// Stores the level to play and forgets the level data built for another.
    void SetLevel(int level);
    /// Builds the game manager, the prefabs named (resource paths) and what
    /// `more` adds, in one build, then runs the first frame.
    Assets::Scripts::Global::GameManager& Build(
        std::initializer_list<const char*> prefabs,
        const std::function<void(engine::Scene&)>& more = {});

    /// The first component of type T on an object called `name` (inactive ones too).
    template <class T>
    T* Named(std::string_view name) {
        for (T* found : Scene().FindObjectsOfType<T>(true)) {
            if (found->gameObject().Name() == name) return found;
        }
        return nullptr;
    }
    /// An object called `name` anywhere below `root` (inactive ones too).
    static engine::GameObject* Child(engine::GameObject& root, std::string_view name);
};

}  // namespace uitest

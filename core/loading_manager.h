#pragma once
// The loading scene's manager: the first scene of the application and the one
// every finished level returns to. It starts the advertising and reminder
// services, resets the game state to MAIN_MENU and loads the current level's
// scene in the background while a progress bar and a percentage text follow it.

#include <cstdint>
#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Assets::Scripts::Global {

class LoadingManager : public engine::Component {
public:
    /// Load progress, 0 to 1.
    engine::Ref<engine::Slider> slider;
    /// Load progress as "{0} %".
    engine::Ref<engine::Text> percentage;

    /// The loading manager created last.
    static inline engine::Ref<LoadingManager> Instance;

    /// Becomes the Instance; starts the ads, then the reminders (which also
    /// collects the reminders that came due while the game was closed, for the banner).
    void Awake() override;
    /// MAIN_MENU, then the promotional scene at once or the level in the background.
    void Start() override;

    // [SECTION] Scenes
    /// Leaves the level for the loading scene: forgets the level data and puts
    /// the world gravity back. Static because the loading scene (and with it
    /// the Instance) is gone while a level plays.
    static void GoToLoadingMenu();
    /// Loads the current level's scene, one progress step per frame.
    engine::Routine LoadAsync();

    /// The scene of a stored level: "Level{0}" with the loop level, except
    /// that the first two loop levels use the variants 21 and 22 on every pass
    /// after the first.
    static int32_t GetLevelSceneNumber(int32_t currentLevel, int32_t loopLevel);
    /// "{0} %" of a raw load progress (0 to 0.9 while loading), and the bar value.
    static float GetDisplayedProgress(float rawProgress);
    static std::string GetPercentageText(float displayedProgress);

private:
    void ShowProgress(float rawProgress);
};

}  // namespace Assets::Scripts::Global

/*
 * Describes the running game as one JSON object: scene, state, time, level, money, shells, the
 * gun's angles and where Play and Fire can be tapped. GameProbeJson looks everything up afresh at
 * each call and keeps nothing between calls. A gun or button that cannot be found comes out as
 * null, so the keys stay the same in every state.
 */
#include "tools/autoplay/game_probe.h"

#include <cstdio>
#include <optional>

#include "core/data_state.h"
#include "core/level_database.h"
#include "core/money_database.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tools/autoplay/gun_aim.h"
#include "tools/autoplay/screen_buttons.h"
#include "ui/main_menu_controller.h"
#include "weapons/fire_button_controller.h"
#include "weapons/reload_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace autoplay {
namespace {

using Assets::Scripts::Controllers::UI::MainMenuController;
using Assets::Scripts::Global::DataState;

// There is no default case, so a compiler that warns about switches can point out an enumerator
// left unhandled; a value without a case gives "?".
const char* StateName(Assets::Scripts::Models::Enums::GameState state) {
    using Assets::Scripts::Models::Enums::GameState;
    switch (state) {
        case GameState::MAIN_MENU: return "MAIN_MENU";
        case GameState::IN_GAME: return "IN_GAME";
        case GameState::WIN: return "WIN";
        case GameState::LOSE: return "LOSE";
        case GameState::TUTORIAL: return "TUTORIAL";
        case GameState::IS_LOSING: return "IS_LOSING";
        case GameState::IS_END_LEVEL: return "IS_END_LEVEL";
        case GameState::IS_WINNING: return "IS_WINNING";
        case GameState::IS_CHANGING_SPOT: return "IS_CHANGING_SPOT";
    }
    return "?";
}

// Gives "null" both without a button and when it has no tap point. The y value is counted from the
// opposite edge of the screen: at a height of 1080, a tap point at y 200 is written as 880.0.
std::string PointJson(engine::Scene& scene, const engine::Button* button, const engine::Vector2& screenSize) {
    if (!button) return "null";
    const std::optional<engine::Vector2> at = ButtonTapPoint(scene, *button, screenSize);
    if (!at) return "null";
    char text[64];
    std::snprintf(text, sizeof text, "[%.1f,%.1f]", at->x, screenSize.y - at->y);
    return text;
}

}  // namespace

std::string GameProbeJson(engine::Scene& scene, const engine::Vector2& screenSize) {
    std::string gun = "null";
    if (const auto* truck = scene.FindObjectOfType<TruckArtilleryController>()) {
        const ReloadController* reload = scene.FindObjectOfType<ReloadController>(true);
        // The gun stays null unless both the truck and its artillery controller are there. Without
        // a ReloadController the angles are still given, with reloaded as false.
        if (const ArtilleryController* artillery = truck->GetArtilleryController()) {
            const GunAim aim(*artillery);
            char text[96];
            std::snprintf(text, sizeof text, "{\"yaw\":%.3f,\"pitch\":%.3f,\"reloaded\":%s}", aim.Yaw(),
                          aim.Pitch(), reload && reload->IsReload() ? "true" : "false");
            gun = text;
        }
    }
    const engine::Button* play = nullptr;
    if (const auto* menu = scene.FindObjectOfType<MainMenuController>(true); menu && menu->playButton) {
        play = menu->playButton->gameObject().GetComponent<engine::Button>();
    }
    const auto* fire = scene.FindObjectOfType<FireButtonController>(true);
    int shells = 0;
    // Shells are told by their tag alone, whoever fired them.
    scene.ForEachObject([&](const engine::GameObject& object) {
        if (object.CompareTag("Bullet")) ++shells;
    }, false);
    // Opens the object that the screen part closes, so the pieces are valid JSON only when joined
    // in the order of the return below. The casts to int match %d, as snprintf does not convert
    // its arguments.
    char head[192];
    std::snprintf(head, sizeof head,
                  "{\"scene\":\"%s\",\"state\":\"%s\",\"time\":%.4f,\"level\":%d,\"money\":%d,\"shells\":%d,",
                  scene.Name().c_str(), StateName(DataState::GameState), engine::Time::timeAsDouble(),
                  int(LevelDatabase::GetCurrentLevel()), int(MoneyDatabase::GetMoney()), shells);
    char screen[48];
    std::snprintf(screen, sizeof screen, "\"screen\":[%.0f,%.0f]}", screenSize.x, screenSize.y);
    return std::string(head) + "\"gun\":" + gun + ",\"play\":" + PointJson(scene, play, screenSize) +
           ",\"fire\":" + PointJson(scene, fire ? fire->button.Get() : nullptr, screenSize) + "," + screen;
}

}  // namespace autoplay

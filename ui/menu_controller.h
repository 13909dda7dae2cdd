#pragma once
// The base of the four screens. A screen's own object stays active; only its
// `content` (the visual root, a descendant) is shown and hidden. The game
// manager sets the screen object active and calls Show(true) every frame of
// the screen's state, and hides the other screens' content.
//
// The design treats this class as abstract; it is registered (so the screens
// inherit the authored `content` field) and so must be constructible, but
// scenes author only the concrete screens.

#include <functional>

#include "platform/component.h"
#include "platform/ref.h"
#include "ui/i_menu_controller.h"

namespace engine {
class Canvas;
}  // namespace engine

namespace Assets::Scripts::Controllers::UI {

class MenuController : public engine::Component, public Models::Interfaces::IMenuController {
public:
    /// Visual root of the screen: its active flag shows or hides everything the screen draws.
    engine::Ref<engine::GameObject> content;

    /// The base creation step: remembers the canvas on the screen's own object.
    /// The concrete screens replace it with their own (and leave the canvas empty).
    void Awake() override;

    // [SECTION] Screen contract
    /// Sets `content` inactive, then runs `onHide` when given.
    void Hide(std::function<void()> onHide) override;
    /// Sets `content` active; `isAnimate` is not read.
    void Show(bool isAnimate) override;

    engine::Canvas* GetCanvas() const;

protected:
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Assets::Scripts::Controllers::UI

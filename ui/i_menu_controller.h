#pragma once
// The screen contract: what the game manager asks of each of the four screens
// (main menu, in-game display, win screen, lose screen).

#include <functional>

namespace Assets::Scripts::Models::Interfaces {

class IMenuController {
public:
    virtual ~IMenuController() = default;

    /// Called by the game manager on every frame of the screen's state; the
    /// screen decides what a repeated call does.
    virtual void Show(bool isAnimate) = 0;
    /// `onHide` runs once the screen is hidden; it may be empty.
    virtual void Hide(std::function<void()> onHide) = 0;
};

}  // namespace Assets::Scripts::Models::Interfaces

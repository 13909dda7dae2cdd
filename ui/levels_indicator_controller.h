#pragma once
// The main menu's level strip: five markers showing the block of five levels
// that holds the current level (1–5, 6–10, …), the current level and those
// before it in the block coloured as reached.

#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"

namespace Assets::Scripts::Global {
class GameManager;
}  // namespace Assets::Scripts::Global

class LevelUIData;

class LevelsIndicatorController : public engine::Component {
public:
    /// Finds the game manager and gathers the markers below (inactive ones too).
    void Awake() override;
    /// Numbers and colours the markers from the stored level.
    void Start() override;

    /// Numbers the markers for level `numLevel`: marker i (0–4) shows
    /// numLevel − c + 1 + i and is reached when i < c, c being the level's
    /// place 1–5 in its block.
    void RefreshUI(int32_t numLevel);

private:
    std::vector<engine::Ref<LevelUIData>> _levelUIDatas;  // in hierarchy order; five expected
    engine::Ref<Assets::Scripts::Global::GameManager> _gameManager;
};

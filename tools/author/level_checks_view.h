#pragma once
// The aiming view's check of a level: at each firing spot the main camera
// takes the truck's ScopeCamera pose, and a player sees only what it shows.
// Every target of the spot must lie whole on the screen, clear of the
// interface's bars, on every shape of phone the game is played on (9:16 to
// 9:21 and 3:4 tablets), and must not be hidden from the camera behind the
// terrain or a building; a moving target wherever its path takes it.

#include <map>
#include <string>
#include <vector>

#include "platform/bounds.h"
#include "platform/math.h"
#include "ui/play_view.h"

class TruckArtilleryController;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace author {

class TerrainProbe;

/// A screen shape the view is checked on.
struct ScreenShape {
    const char* name;  // "9:20"
    float aspect;      // width / height
};

/// Where the truck stands at a firing spot.
struct SpotPose {
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;  // degrees
};

struct ViewFinding {
    const engine::GameObject* target;
    std::string message;
};

class AimingViewCheck {
public:
    /// The phone and tablet shapes the game is played on.
    static const std::vector<ScreenShape>& Shapes();

    /// The targets of every spot in `poses` against the view of `truck`'s
    /// camera at its ScopeCamera pose. `ground` may be null; `obstacles` are
    /// the boxes of the buildings. A truck without a camera or a ScopeCamera is
    /// one finding.
    static std::vector<ViewFinding> Check(engine::Scene& scene, TruckArtilleryController& truck,
                                          const std::map<int, SpotPose>& poses,
                                          const TerrainProbe* ground,
                                          const std::vector<engine::Bounds>& obstacles,
                                          const PlayView& margins = {});
};

}  // namespace author

#pragma once
// The game's own checks of a built level scene, beyond what the content
// loader checks: the singletons every level needs, the firing spots along the
// route, the targets' spot numbers, that every target can be hit from its spot
// within the gun's limits (or from the drone's flight on a bonus level), and
// that no hostage or ally stands inside the blast of a shot at a target or in
// the fire of an enemy gun at the truck.
// Each problem is one finding naming the scene file, the object and the field.

#include <string>
#include <vector>

#include "platform/content/content_fault.h"

namespace engine {
class Scene;
}

namespace author {

struct LevelRules {
    int sceneNumber = 1;           // N of "LevelN"
    int stepCount = 1;             // firing spots the level data gives that scene
    bool bonus = false;            // played from the drone
    float shellBlast = 5.0f;       // the largest damage radius of the player's shells
    float droneBlast = 30.0f;      // the drone shell's damage radius
    float enemyShellBlast = 5.0f;  // the damage radius of an enemy gun's straight shell
    // How close a shell's path must pass an aim point: within the smallest
    // shell's trigger (0.7 m), so it meets the target's body whatever its size.
    // A wider pass over a small target at the edge of the range flies over it
    // and lands beyond the smallest damage radius (4 m).
    float hitTolerance = 0.75f;

    /// The rules of scene "LevelN": the spot count of the level that loads it
    /// (21 and 22 replay loop levels 1 and 2 on later passes).
    static LevelRules ForScene(int sceneNumber);
};

class LevelChecks {
public:
    /// Checks a built scene that is not live; its objects may be moved (the
    /// reach test poses the truck at each spot). `file` names it in findings.
    static std::vector<engine::ContentFinding> Check(engine::Scene& scene, const std::string& file,
                                                     const LevelRules& rules);
};

}  // namespace author

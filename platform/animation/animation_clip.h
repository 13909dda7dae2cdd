#pragma once
// AnimationClip: keyframed poses of a character's bones, authored as JSON
// ("Animations/Soldier/Walk" → resources/Animations/Soldier/Walk.anim.json).
//
//   {"length": 0.8, "loop": true,
//    "tracks": [{"bone": "Torso/UpperLegL",
//                "rotation": [[0, 25, 0, 0], [0.4, -25, 0, 0], [0.8, 25, 0, 0]],
//                "position": [[0, 0, 0.96, 0], [0.2, 0, 1.0, 0]]}]}
//
// A bone is a descendant of the animator's object named by its path of child
// names. Each key is [time, x, y, z]: a local position in metres, or local
// Euler angles in degrees (applied Z, X, Y). Keys are in time order within
// 0..length; between keys positions are interpolated linearly and rotations
// spherically; before the first key and after the last the nearest key holds.

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/reflection.h"

namespace engine {

class ResourceSource;

struct PositionKey {
    float time = 0.0f;
    Vector3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;
    Quaternion value = Quat::identity;
};

/// The keys of one bone; either list may be empty (that part is not animated).
struct BoneTrack {
    std::string bone;
    std::vector<PositionKey> position;
    std::vector<RotationKey> rotation;

    Vector3 SamplePosition(float time) const;
    Quaternion SampleRotation(float time) const;
};

class AnimationClip {
public:
    /// The resource path, for messages.
    std::string name;
    /// Seconds of one run; a looping clip starts again after it.
    float length = 1.0f;
    bool loop = true;
    std::vector<BoneTrack> tracks;

    /// Reads a clip; throws ContentError naming `displayName` and the field at fault.
    static std::shared_ptr<AnimationClip> FromJson(const Json& document,
                                                   const std::string& displayName);
    /// The resource loader.
    static std::shared_ptr<AnimationClip> Build(const ResourceSource& source);

    /// Seconds into the clip after `elapsed` seconds of playing: wrapped when
    /// looping, held at the end otherwise.
    float LocalTime(float elapsed) const;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine

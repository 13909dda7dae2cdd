/*
 * Tests whether the targets of each firing spot can be seen in the aiming view, by screen framing
 * and by line of sight. For each pose the truck is moved there, an eye is derived from the scope
 * and camera transforms, and the target's box is tried at sampled points of its path. Framing is
 * judged once per screen shape, the sight line once per path point, and both are gathered into at
 * most two findings per target and spot. The truck is moved in the scene itself, so its first pose
 * is saved and put back at the end.
 */
#include "tools/author/level_checks_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "enemies/movement_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/game_object.h"
#include "platform/path/path_creator.h"
#include "platform/path/vertex_path.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "tools/author/level_terrain_probe.h"
#include "weapons/scope_camera.h"
#include "weapons/truck_artillery_controller.h"

namespace author {

using engine::Bounds;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

/// Path samples of a moving target, metres apart (as the reach check samples them).
constexpr float kPathSampleStep = 6.0f;
/// Steps of the sight line tested against the ground and the buildings, metres.
constexpr float kSightStep = 1.0f;
/// The end of a sight line inside a target's own footprint does not count.
constexpr float kSightEndClearance = 1.5f;

/// Where a target's box can be: offsets of its path from where it stands.
std::vector<Vector3> PathOffsets(const GameObject& target) {
    const auto* mover = target.GetComponent<MovementController>();
    // A target without a mover or a path gets one zero offset, so callers can loop without a
    // special case.
    if (!mover || !mover->pathCreator.Get()) return {Vector3(0.0f)};
    const engine::VertexPath& path = mover->pathCreator->path();
    const Vector3 at = target.transform().Position();
    std::vector<Vector3> offsets;
    // The offsets are relative to where the target stands now, so adding one to its box centre
    // moves the box along the path. A 20 m path is sampled at 0, 6, 12 and 18 m; the end point
    // itself is not added.
    for (float d = 0.0f; d < path.Length(); d += kPathSampleStep) offsets.push_back(path.GetPointAtDistance(d) - at);
    if (offsets.empty()) offsets.push_back(Vector3(0.0f));
    return offsets;
}

struct Eye {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float near = 0.3f;
};

/// How far a box lies outside the seen frame of one screen shape, as a
/// fraction of the screen (0 inside), and which edge.
struct Overshoot {
    float amount = 0.0f;
    const char* edge = "";
};

Overshoot OutsideFrame(const Eye& eye, const engine::Camera& camera, const ScreenShape& shape,
                       const PlayView& margins, const Bounds& box) {
    // The horizontal tangent follows from the vertical one by the width to height ratio, so narrow
    // screens see less to the sides.
    const float tanV = std::tan(glm::radians(camera.VerticalFieldOfView(shape.aspect)) * 0.5f);
    const float tanH = tanV * shape.aspect;
    // The conjugate undoes the rotation only while the quaternion has unit length.
    const Quaternion toCamera = glm::conjugate(eye.rotation);
    Overshoot worst;
    // Zero and negative amounts are dropped, because worst starts at 0 and only a strictly larger
    // amount replaces it; on a tie the first edge stays.
    auto note = [&worst](float amount, const char* edge) {
        if (amount > worst.amount) worst = {amount, edge};
    };
    const Vector3 lo = box.Min(), hi = box.Max();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the index pick low or high per axis: corner 5 is high x, low y, high
        // z.
        const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vector3 local = toCamera * (p - eye.position);
        // The projection below divides by depth, so a corner at or before the near plane must
        // leave here. It counts as one whole screen outside.
        if (local.z <= eye.near) {
            note(1.0f, "back, behind the camera");
            continue;
        }
        // Maps the view to 0..1, with 0.5 in the middle. With tanV 0.5, a corner 40 up at depth
        // 100 gives y = 0.5 + 0.5 * 40 / 50 = 0.9; with a top margin of 0.2 it is 0.1 past the
        // top.
        const float x = 0.5f + 0.5f * local.x / (local.z * tanH);
        const float y = 0.5f + 0.5f * local.y / (local.z * tanV);
        note(margins.side - x, "left");
        note(x - (1.0f - margins.side), "right");
        note(margins.bottom - y, "bottom");
        note(y - (1.0f - margins.top), "top");
    }
    return worst;
}

/// What hides `point` from the eye, or "" when the line of sight is clear.
std::string Hidden(const Eye& eye, const Vector3& point, const TerrainProbe* ground,
                   const std::vector<Bounds>& obstacles) {
    const Vector3 line = point - eye.position;
    const float length = glm::length(line);
    char text[96];
    // A line of 2.5 m or less gets no sample and counts as clear, which also keeps a zero length
    // out of the division.
    for (float d = kSightStep; d < length - kSightEndClearance; d += kSightStep) {
        const Vector3 p = eye.position + line * (d / length);
        // Without a ground probe only the buildings can hide the point.
        if (ground && p.y < ground->Height(p.x, p.z)) {
            std::snprintf(text, sizeof text, "behind the terrain at (%.0f, %.0f)", p.x, p.z);
            return text;
        }
        for (const Bounds& building : obstacles) {
            if (!building.Contains(p)) continue;
            std::snprintf(text, sizeof text, "behind a building at (%.0f, %.0f)", building.center.x,
                          building.center.z);
            return text;
        }
    }
    return "";
}

std::string Percent(float fraction) {
    char text[16];
    // Rounds to whole percent, so an overshoot under half a percent reads "0%".
    std::snprintf(text, sizeof text, "%.0f%%", double(fraction * 100.0f));
    return text;
}

}  // namespace

const std::vector<ScreenShape>& AimingViewCheck::Shapes() {
    static const std::vector<ScreenShape> shapes = {
        {"9:16", 9.0f / 16.0f}, {"9:19.5", 9.0f / 19.5f}, {"9:20", 9.0f / 20.0f},
        {"9:21", 9.0f / 21.0f}, {"3:4", 3.0f / 4.0f}};
    return shapes;
}

std::vector<ViewFinding> AimingViewCheck::Check(engine::Scene& scene, TruckArtilleryController& truck,
                                                const std::map<int, SpotPose>& poses,
                                                const TerrainProbe* ground,
                                                const std::vector<Bounds>& obstacles,
                                                const PlayView& margins) {
    GameObject& truckObject = truck.gameObject();
    const auto* scope = truckObject.GetComponentInChildren<ScopeCamera>(true);
    const auto* camera = truckObject.GetComponentInChildren<engine::Camera>(true);
    // Returns before the truck is moved, so there is nothing to restore.
    if (!scope || !camera) return {{&truckObject, "the truck needs its main camera and a ScopeCamera: the aiming view"}};
    engine::Transform& root = truckObject.transform();
    const engine::Transform* cameraParent = camera->transform().Parent();
    const Vector3 homePosition = root.Position();
    const Quaternion homeRotation = root.Rotation();

    std::vector<ViewFinding> findings;
    for (const auto& [spot, pose] : poses) {
        // The camera takes the ScopeCamera's local pose under its own parent.
        root.SetPositionAndRotation(pose.position, engine::Quat::Euler(0.0f, pose.yaw, 0.0f));
        Eye eye;
        // Must be read after the truck is posed, since the parent's transform follows the truck.
        // Without a parent the local pose is taken as the world pose.
        eye.position = cameraParent ? cameraParent->TransformPoint(scope->transform().LocalPosition())
                                    : scope->transform().LocalPosition();
        eye.rotation = (cameraParent ? cameraParent->Rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) *
                       scope->transform().LocalRotation();
        eye.near = camera->nearClipPlane;
        for (const TargetToKill* target : scene.FindObjectsOfType<TargetToKill>()) {
            // A target whose step has no entry in poses is never tested.
            if (target->stepIndex != spot) continue;
            const std::optional<Bounds> box = target->ShownBounds();
            if (!box) continue;
            const std::vector<Vector3> offsets = PathOffsets(target->gameObject());
            const std::string where = (offsets.size() > 1 ? "part of its path is " : std::string()) +
                                      "outside the aiming view at firing spot " + std::to_string(spot);
            std::string shapes;
            Overshoot worst;
            std::string hidden;
            for (const Vector3& offset : offsets) {
                // Only the centre moves; the box keeps its size and is not turned along the path.
                const Bounds moved{box->center + offset, box->extents};
                for (const ScreenShape& shape : Shapes()) {
                    const Overshoot out = OutsideFrame(eye, *camera, shape, margins, moved);
                    if (out.amount <= 0.0f) continue;
                    // Lists a shape once, however many path points fail on it. The text search
                    // works because no shape name is contained in another.
                    if (shapes.find(shape.name) == std::string::npos)
                        shapes += (shapes.empty() ? "" : ", ") + std::string(shape.name);
                    if (out.amount > worst.amount) worst = out;
                }
                if (hidden.empty()) {
                    const std::string toCentre = Hidden(eye, moved.center, ground, obstacles);
                    const Vector3 top{moved.center.x, moved.Max().y, moved.center.z};
                    // The target counts as hidden only when both its centre and the middle of its
                    // top are blocked, so one showing over a ridge passes. The first blocked path
                    // point supplies the text.
                    if (!toCentre.empty() && !Hidden(eye, top, ground, obstacles).empty()) hidden = toCentre;
                }
            }
            if (!shapes.empty()) {
                findings.push_back({&target->gameObject(),
                                    where + " on " + shapes + " screens: its box reaches " +
                                        Percent(worst.amount) + " of the screen past the " + worst.edge +
                                        " of the part the interface leaves clear"});
            }
            if (!hidden.empty()) {
                findings.push_back({&target->gameObject(),
                                    (offsets.size() > 1 ? "part of its path is " : std::string()) +
                                        "hidden from the aiming view at firing spot " + std::to_string(spot) +
                                        ", " + hidden});
            }
        }
    }
    root.SetPositionAndRotation(homePosition, homeRotation);
    return findings;
}

}  // namespace author

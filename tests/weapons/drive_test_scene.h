#pragma once
// Small level pieces for the scene tests of the truck, the drone and the path
// movers: a terrain, straight and looping paths, prefabs whose fields are set
// before they wake, and frame stepping with pointer input.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/data_state.h"
#include "core/level_database.h"
#include "core/level_handlers.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input_state.h"
#include "platform/path/path_creator.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "tests/support/engine_test.h"

namespace drivetest {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

class DriveSceneTest : public testsupport::EngineTest {
protected:
    DriveSceneTest() {
        DataState::GameState = GameState::MAIN_MENU;
        Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    }
    ~DriveSceneTest() override {
        DataState::GameState = GameState::MAIN_MENU;
        Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    }

    /// Stores the level whose data the scene will read (7: three firing spots).
    static void PlayLevel(int level) {
        LevelDatabase::SetCurrentLevel(level);
        Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    }

    /// A 400 × 400 terrain centred on the origin, tagged "Ground", rising
    /// `slope` units per unit of z from height `base` at z = −200.
    Terrain& MakeTerrain(float base = 1.0f, float slope = 0.0f) {
        GameObject& object = Scene().CreateObject("Terrain");
        object.SetTag("Ground");
        object.transform().SetPosition({-200.0f, 0.0f, -200.0f});
        auto* terrain = object.AddComponent<Terrain>();
        constexpr int resolution = 41;
        const float height = 50.0f;
        terrain->SetSize({400.0f, height, 400.0f});
        std::vector<float> heights(resolution * resolution);
        for (int z = 0; z < resolution; ++z) {
            for (int x = 0; x < resolution; ++x) {
                heights[z * resolution + x] =
                    (base + slope * 400.0f * float(z) / float(resolution - 1)) / height;
            }
        }
        terrain->SetHeights(resolution, std::move(heights));
        object.AddComponent<TerrainCollider>();
        return *terrain;
    }

    /// A path of straight segments through `anchors` (world points), handles a third of the way.
    PathCreator& MakePath(const std::vector<Vector3>& anchors, bool closed = false) {
        GameObject& object = Scene().CreateObject("Route");
        auto* path = object.AddComponent<PathCreator>();
        path->vertexSpacing = 0.25f;
        std::vector<Vector3> points;
        const size_t segments = closed ? anchors.size() : anchors.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Vector3 a = anchors[i];
            const Vector3 b = anchors[(i + 1) % anchors.size()];
            if (i == 0) points.push_back(a);
            points.push_back(a + (b - a) / 3.0f);
            points.push_back(a + (b - a) * (2.0f / 3.0f));
            if (!closed || i + 1 < segments) points.push_back(b);
        }
        path->controlPoints = std::move(points);
        path->isClosed = closed;
        return *path;
    }

    /// Instantiates a prefab; `beforeAwake` sets fields on the copy before it wakes.
    GameObject& Spawn(const std::string& prefabPath, const Vector3& position,
                      const std::function<void(GameObject&)>& beforeAwake = {},
                      const Quaternion& rotation = Quat::identity) {
        const PrefabPtr prefab = Resources::Load<Prefab>(prefabPath);
        EXPECT_TRUE(prefab) << prefabPath;
        Scene::BuildScope scope(Scene());
        GameObject& copy = prefab ? Instantiate(*prefab, position, rotation)
                                  : Scene().CreateObject("missing " + prefabPath);
        if (beforeAwake) beforeAwake(copy);
        return copy;
    }

    /// One frame, with pointer events fed before it.
    void Frame(const std::function<void(InputState&)>& feed) {
        InputState& input = Engine().Input();
        input.BeginFrame();
        if (feed) feed(input);
        Engine().Frame(Time::kHeadlessFrameTime);
    }

    /// Steps frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double until = Time::timeAsDouble() + seconds;
        while (Time::timeAsDouble() < until) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }
};

}  // namespace drivetest

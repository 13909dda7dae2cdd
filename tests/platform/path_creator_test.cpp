/*
 * Checks that a PathCreator's sampled path stays in step with its control points, vertex spacing
 * and transform. The fixture puts a route object into the active scene; a test then edits the
 * component or its transform, and the next call to path() must already answer for the new state,
 * with no rebuild call in between. Two tests set the fields in other ways: one with a point count
 * that leaves a remainder, one from a scene file loaded through a job.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/log.h"
#include "platform/path/path_creator.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

class PathCreatorTest : public testsupport::EngineTest {
protected:
    PathCreator& MakePath(std::vector<Vector3> points, bool closed = false) {
        GameObject& object = Scene().CreateObject("route");
        auto* creator = object.AddComponent<PathCreator>();
        creator->controlPoints = std::move(points);
        creator->isClosed = closed;
        return *creator;
    }
};

TEST_F(PathCreatorTest, EditingAControlPointRebuildsThePath) {
    PathCreator& route = MakePath({{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(route.path().Length(), 10.0f, 1e-3f);
    // Raise the last anchor and its handle: the path now climbs at its end.
    route.SetPoint(3, {10, 5, 0});
    route.SetPoint(2, {7, 5, 0});
    // The straight line to the new end is about 11.18 long, so any curve to it exceeds 10.5, while
    // a stale path would still say 10.
    EXPECT_GT(route.path().Length(), 10.5f);
    EXPECT_LT(Vec3::Distance(route.path().GetPointAtDistance(route.path().Length(), EndOfPathInstruction::Stop),
                             {10, 5, 0}),
              1e-4f);
    // Authored fields written directly are followed too.
    route.controlPoints[3] = {20, 5, 0};
    // Stop clamps the huge distance to the end, so the new length need not be known.
    EXPECT_LT(Vec3::Distance(route.path().GetPointAtDistance(1e6f, EndOfPathInstruction::Stop), {20, 5, 0}), 1e-4f);
    route.vertexSpacing = 1.0f;
    const int coarse = route.path().NumPoints();
    route.vertexSpacing = 0.25f;
    EXPECT_GT(route.path().NumPoints(), coarse * 3);
}

TEST_F(PathCreatorTest, ThePathFollowsItsTransformAndConvertsLocalAndWorld) {
    PathCreator& route = MakePath({{0, 0, 0}, {3, 0, 0}, {7, 0, 0}, {10, 0, 0}});
    route.transform().SetPosition({0, 0, 5});
    route.transform().SetEulerAngles({0, 90, 0});
    EXPECT_LT(Vec3::Distance(route.path().GetPointAtDistance(4.0f), {0, 0, 1}), 1e-3f);

    // Hug a terrain 0.15 above a slope y = x/10, point by point, as the truck does.
    route.transform().SetPosition({0, 0, 0});
    route.transform().SetEulerAngles({0, 0, 0});
    route.transform().SetLocalScale(Vector3(2.0f));
    // Each point goes from local to world and back. With scale 2 the last one, local x = 10, is at
    // world x = 20, so its y becomes 20 / 10 + 0.15 = 2.15, stored locally as 1.075.
    for (int i = 0; i < route.NumPoints(); ++i) {
        Vector3 world = route.LocalToWorld(route.GetPoint(i));
        world.y = world.x / 10.0f + 0.15f;
        route.SetPoint(i, route.WorldToLocal(world));
    }
    const Vector3 end = route.path().GetPointAtDistance(route.path().Length(), EndOfPathInstruction::Stop);
    EXPECT_NEAR(end.x, 20.0f, 1e-3f);
    EXPECT_NEAR(end.y, 2.15f, 1e-3f);
    EXPECT_NEAR(route.GetPoint(3).y, 2.15f / 2.0f, 1e-5f);
}

TEST_F(PathCreatorTest, AuthoredPointsThatDoNotMakeWholeSegmentsAreReported) {
    std::vector<std::string> warnings;
    const Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view line) { warnings.emplace_back(line); });
    PathCreator& route = MakePath({});
    // Four points make the first segment and each further one takes three more, so five leave one
    // over.
    route.controlPoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    route.vertexSpacing = -1.0f;
    route.Awake();
    // Restored before the assertions, because ASSERT_EQ can leave the test early while the sink
    // still refers to the local vector.
    Log::SetSink(previous);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"route\": 5 control points"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("1 are ignored"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("vertexSpacing"), std::string::npos) << warnings[1];
    EXPECT_NEAR(route.path().Length(), 3.0f, 1e-3f);
}

TEST_F(PathCreatorTest, AScenePathIsAuthoredThroughItsFields) {
    std::filesystem::create_directories(Temp().Path() / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // loading starts.
    std::ofstream(Temp().Path() / "scenes" / "Track.scene.json") << R"({
      "objects": [
        { "name": "Route", "transform": { "position": [0, 1, 0] },
          "components": [ { "type": "PathCreator", "fields": {
            "controlPoints": [[0, 0, 0], [0, 0, 4], [4, 0, 4], [4, 0, 0], [4, 0, -4], [0, 0, -4]],
            "isClosed": true, "vertexSpacing": 0.2 } } ] }
      ]
    })";
    std::unique_ptr<SceneLoadJob> job = BeginSceneLoad(Temp().Path(), "Track");
    while (job->Advance() < 1.0f) {
    }
    Engine().ReplaceActiveScene(job->TakeScene());
    const PathCreator* route = Scene().FindObjectOfType<PathCreator>();
    ASSERT_NE(route, nullptr);
    EXPECT_TRUE(route->isClosed);
    EXPECT_FLOAT_EQ(route->vertexSpacing, 0.2f);
    // A closed path does not repeat its first anchor: six points in groups of three make two
    // segments, the second ending at point 0.
    EXPECT_EQ(route->NumSegments(), 2);
    EXPECT_LT(Vec3::Distance(route->path().GetPointAtDistance(0.0f), {0, 1, 0}), 1e-4f);
}

}  // namespace

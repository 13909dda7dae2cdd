/*
 * Places colliders at hand-computed distances and checks which of them the overlap, check, line,
 * ray, box-cast and closest-point queries report. Most tests query without stepping first, so a
 * collider has to be visible as soon as it is created or changed; the one about moving bodies
 * shows when a transform written by hand takes effect. Near misses are set a few hundredths from
 * the limit, so a test by bounding box or by face planes alone would fail. Query settings and
 * layer names are set through static calls, and the tests that change them put them back.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/physics/capsule_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/mesh_collider.h"
#include "tests/platform/physics_test_support.h"

namespace {

using namespace physicstest;

class PhysicsQueryTest : public PhysicsTest {
protected:
    // Compares addresses and wants exactly one match, so a collider reported twice does not count
    // as found.
    static bool Contains(const std::vector<Collider*>& found, const Collider& collider) {
        return std::count(found.begin(), found.end(), &collider) == 1;
    }
};

/// A unit cube mesh of 24 vertices (four per face) centred at `center`.
MeshPtr CubeMesh(const Vector3& center) {
    std::vector<Vertex> vertices;
    // Three axes, two sides and four corners give the 24 vertices. Each of the 8 cube corners
    // therefore appears three times, once for each axis.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            for (float u : {-0.5f, 0.5f}) {
                for (float v : {-0.5f, 0.5f}) {
                    Vector3 p;
                    p[axis] = side;
                    // The other two axes follow cyclically: for axis 1, y takes the side, z takes
                    // u and x takes v.
                    p[(axis + 1) % 3] = u;
                    p[(axis + 2) % 3] = v;
                    // Normals and texture coordinates stay zero, because these tests depend on
                    // positions only.
                    vertices.push_back({center + p, Vec3::zero, Vector2(0.0f)});
                }
            }
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

TEST_F(PhysicsQueryTest, OverlapSphereReturnsExactlyTheShapesThatTouch) {
    // Boxes of size 1 whose near face is just inside / just outside the radius 5.
    GameObject& inside = Object("inside", Vector3(5.49f, 0.0f, 0.0f));
    // The near face is at 5.49 - 0.5 = 4.99; the box on the other side starts at 5.01.
    BoxCollider& insideBox = AddBox(inside, Vector3(1.0f));
    GameObject& outside = Object("outside", Vector3(-5.51f, 0.0f, 0.0f));
    AddBox(outside, Vector3(1.0f));
    // A plank across the diagonal: its bounding box reaches into the ball, the plank
    // itself stays 0.56 away.
    GameObject& plank = Object("plank", Vector3(4.0f, 4.0f, 0.0f));
    // Turned by -45°, the plank lies square to the line from the origin to its centre. That centre
    // is 5.66 away, and half the thickness brings the nearest point to 5.56. Its bounding box,
    // however, starts near (1.8, 1.8), only 2.6 from the origin.
    plank.transform().SetEulerAngles(Vector3(0.0f, 0.0f, -45.0f));
    AddBox(plank, Vector3(6.0f, 0.2f, 0.2f));
    // Dynamic spheres: one touching, one not.
    Rigidbody& near = Ball("near", Vector3(0.0f, 5.45f, 0.0f));
    Rigidbody& far = Ball("far", Vector3(0.0f, -5.55f, 0.0f));
    // A capsule lying along z beside the ball, 0.1 outside; and a hull 0.05 inside.
    GameObject& pill = Object("pill", Vector3(0.0f, 0.0f, 5.6f));
    auto* capsule = pill.AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetRadius(0.5f);
    GameObject& rock = Object("rock", Vec3::zero);
    auto* hull = rock.AddComponent<MeshCollider>();
    // The offset is in the vertices while the object stays at the origin, so the hull's near face
    // is at z = -4.95.
    hull->SetSharedMesh(CubeMesh(Vector3(0.0f, 0.0f, -5.45f)));
    rock.AddComponent<Rigidbody>();

    // No step has run yet, so the query must already know every shape made above.
    const std::vector<Collider*> found = Physics::OverlapSphere(Vec3::zero, 5.0f);
    // The count is what rules out the outside box and the plank, which are not checked by name.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(Contains(found, insideBox));
    EXPECT_TRUE(Contains(found, *near.GetComponent<SphereCollider>()));
    EXPECT_TRUE(Contains(found, *hull));
    EXPECT_FALSE(Contains(found, *far.GetComponent<SphereCollider>()));
    EXPECT_FALSE(Contains(found, *capsule));

    // Growing the radius from 0.5 to 0.65 brings the nearest surface from 5.1 to 4.95, and the
    // next query must see it without a step.
    capsule->SetRadius(0.65f);
    EXPECT_TRUE(Contains(Physics::OverlapSphere(Vec3::zero, 5.0f), *capsule));
    // Shows that the outside box does exist, so its absence above was due to distance. The second
    // probe is 0.7 above its top face.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(-5.51f, 0.0f, 0.0f), 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(-5.51f, 1.2f, 0.0f), 0.1f));
}

TEST_F(PhysicsQueryTest, HullOverlapIsExactNearEdgesAndCorners) {
    GameObject& rock = Object("rock", Vec3::zero);
    rock.AddComponent<MeshCollider>()->SetSharedMesh(CubeMesh(Vec3::zero));
    struct Case {
        const char* name;
        Vector3 center;  // of a ball of radius 1 by the unit cube
        bool touches;
    };
    // Off an edge or a corner the face planes alone would say "touching".
    const Case cases[] = {
        {"off a face", Vector3(1.49f, 0.0f, 0.0f), true},
        {"beyond a face", Vector3(1.51f, 0.0f, 0.0f), false},
        {"off an edge", Vector3(1.2f, 1.2f, 0.0f), true},      // 0.99 from the edge
        {"beyond an edge", Vector3(1.25f, 1.25f, 0.0f), false},  // 1.06
        {"off a corner", Vector3(1.07f, 1.07f, 1.07f), true},    // 0.99 from the corner
        {"beyond a corner", Vector3(1.1f, 1.1f, 1.1f), false},   // 1.04
        {"inside", Vector3(0.1f, 0.2f, 0.3f), true},
    };
    // At (1.25, 1.25, 0) each face plane is at most 0.75 away, less than the radius, but the edge
    // is √(0.75² + 0.75²) = 1.06 away, so only a true distance gives the right answer. The last
    // case has the ball's centre within the hull, which must count as touching.
    for (const Case& c : cases) EXPECT_EQ(Physics::CheckSphere(c.center, 1.0f), c.touches) << c.name;
}

TEST_F(PhysicsQueryTest, OverlapSphereListsEachPartOfABodyOnceAndFiltersLayersAndTriggers) {
    GameObject& truck = Object("truck", Vec3::zero);
    GameObject& cab = Object("cab", Vector3(1.0f, 0.0f, 0.0f), &truck.transform());
    GameObject& bed = Object("bed", Vector3(-1.0f, 0.0f, 0.0f), &truck.transform());
    BoxCollider& cabBox = AddBox(cab, Vector3(1.0f));
    BoxCollider& bedBox = AddBox(bed, Vector3(1.0f));
    bed.SetLayer(9);
    // The body goes on the parent after the children have their colliders, and both must still
    // attach to it.
    truck.AddComponent<Rigidbody>();
    GameObject& zone = Object("zone", Vector3(0.0f, 2.0f, 0.0f));
    BoxCollider& zoneBox = AddBox(zone, Vector3(1.0f));
    zoneBox.SetIsTrigger(true);

    std::vector<Collider*> found = Physics::OverlapSphere(Vec3::zero, 3.0f);
    // Results are colliders, not bodies, so cab and bed are listed separately although they share
    // one body.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_TRUE(Contains(found, cabBox) && Contains(found, bedBox) && Contains(found, zoneBox));
    EXPECT_EQ(cabBox.AttachedRigidbody(), bedBox.AttachedRigidbody());

    // Layers are filtered by collider: leaving out layer 9 drops the bed but keeps the cab of the
    // same body.
    found = Physics::OverlapSphere(Vec3::zero, 3.0f, Physics::kAllLayers & ~Layers::MaskOf(9));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_FALSE(Contains(found, bedBox));
    found = Physics::OverlapSphere(Vec3::zero, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    EXPECT_FALSE(Contains(found, zoneBox));
    // The global switch decides only when a query names no trigger mode; an explicit Collide still
    // finds the zone.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Contains(Physics::OverlapSphere(Vec3::zero, 3.0f), zoneBox));
    EXPECT_TRUE(Contains(Physics::OverlapSphere(Vec3::zero, 3.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide),
                         zoneBox));
    // The switch is global, so it is turned back on for the checks and tests that follow.
    Physics::SetQueriesHitTriggers(true);

    // A collider switched off is gone at once; a new one is there at once.
    cabBox.SetEnabled(false);
    EXPECT_FALSE(Contains(Physics::OverlapSphere(Vec3::zero, 3.0f), cabBox));
    SphereCollider& added = AddSphere(Object("added", Vector3(0.0f, 0.0f, 2.5f)), 0.6f);
    EXPECT_TRUE(Contains(Physics::OverlapSphere(Vec3::zero, 3.0f), added));
}

TEST_F(PhysicsQueryTest, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    Rigidbody& ball = Ball("ball", Vec3::zero);
    ball.SetVelocity(Vector3(50.0f, 0.0f, 0.0f));
    // 50 m/s × 0.02 s × 10 steps = 10 m, with no gravity to bend the path.
    Steps(10);  // 10 m away
    EXPECT_TRUE(Physics::CheckSphere(Vector3(10.0f, 0.0f, 0.0f), 0.55f));
    EXPECT_FALSE(Physics::CheckSphere(Vec3::zero, 1.0f));
    // A transform written since the step is seen after the next one, or at once after SyncTransforms.
    ball.transform().SetPosition(Vector3(0.0f, 30.0f, 0.0f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(0.0f, 30.0f, 0.0f), 0.55f));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::CheckSphere(Vector3(0.0f, 30.0f, 0.0f), 0.55f));
}

TEST_F(PhysicsQueryTest, LinecastSkipsIgnoreRaycastByDefault) {
    GameObject& hidden = Object("hidden", Vector3(3.0f, 0.0f, 0.0f));
    BoxCollider& hiddenBox = AddBox(hidden, Vector3(1.0f));
    hidden.SetLayer(Layers::kIgnoreRaycast);
    GameObject& wall = Object("wall", Vector3(6.0f, 0.0f, 0.0f));
    BoxCollider& wallBox = AddBox(wall, Vector3(1.0f));

    RaycastHit hit;
    // The hidden box is nearer, with its face at x = 2.5, but the default mask leaves out its
    // layer. The hit is the wall's face at 6 - 0.5 = 5.5.
    ASSERT_TRUE(Physics::Linecast(Vec3::zero, Vector3(10.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider, &wallBox);
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(hit.transform(), &wall.transform());

    ASSERT_TRUE(Physics::Linecast(Vec3::zero, Vector3(10.0f, 0.0f, 0.0f), hit, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, &hiddenBox);
    // This line ends at x = 5, short of the wall, and passes through the hidden box without a hit.
    EXPECT_FALSE(Physics::Linecast(Vec3::zero, Vector3(5.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(Physics::Linecast(Vec3::zero, Vector3(10.0f, 0.0f, 0.0f), Layers::MaskOf(7)));

    ASSERT_TRUE(Physics::Raycast(Vector3(6.0f, 10.0f, 0.0f), Vec3::down, hit));
    EXPECT_EQ(hit.collider, &wallBox);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    // The wall's top is 10 - 0.5 = 9.5 below the origin of the ray, just beyond the 9 allowed.
    EXPECT_FALSE(Physics::Raycast(Vector3(6.0f, 10.0f, 0.0f), Vec3::down, hit, 9.0f));
}

TEST_F(PhysicsQueryTest, LinecastHitsThePartOfABody) {
    GameObject& truck = Object("truck", Vec3::zero);
    GameObject& cab = Object("cab", Vector3(2.0f, 0.0f, 0.0f), &truck.transform());
    BoxCollider& cabBox = AddBox(cab, Vector3(1.0f));
    AddBox(truck, Vector3(1.0f));
    Rigidbody& body = *truck.AddComponent<Rigidbody>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast(Vector3(10.0f, 0.0f, 0.0f), Vec3::zero, hit));
    EXPECT_EQ(hit.collider, &cabBox);
    EXPECT_EQ(hit.rigidbody(), &body);
    // With a body attached, the hit's transform is the body's, not that of the child holding the
    // collider. The wall in the test above has no body and gives its own.
    EXPECT_EQ(hit.transform(), &truck.transform());
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, ClosestPointOnEachShape) {
    BoxCollider& box = AddBox(Object("box", Vector3(10.0f, 0.0f, 0.0f)), Vector3(2.0f));
    // A quarter turn leaves the cube's outline unchanged, so the expected points stay simple while
    // the query still has to go through the box's rotation.
    box.transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    SphereCollider& sphere = AddSphere(Object("sphere", Vector3(0.0f, 10.0f, 0.0f)), 1.0f);
    GameObject& rock = Object("rock", Vector3(0.0f, 0.0f, 10.0f));
    auto* hull = rock.AddComponent<MeshCollider>();
    hull->SetSharedMesh(CubeMesh(Vec3::zero));
    // Scaled after the mesh is set, the unit cube reaches 1 from its centre, so its far face is at
    // z = 11.
    rock.transform().SetLocalScale(Vector3(2.0f));

    struct Case {
        const char* name;
        const Collider* collider;
        Vector3 query;
        Vector3 expected;
    };
    const Case cases[] = {
        {"box face", &box, Vector3(10.0f, 0.0f, 5.0f), Vector3(10.0f, 0.0f, 1.0f)},
        {"box corner", &box, Vector3(13.0f, 3.0f, 3.0f), Vector3(11.0f, 1.0f, 1.0f)},
        {"box inside", &box, Vector3(10.5f, 0.2f, 0.0f), Vector3(10.5f, 0.2f, 0.0f)},
        {"sphere", &sphere, Vector3(0.0f, 13.0f, 0.0f), Vector3(0.0f, 11.0f, 0.0f)},
        {"hull face", hull, Vector3(0.0f, 0.0f, 14.0f), Vector3(0.0f, 0.0f, 11.0f)},
        {"hull edge", hull, Vector3(3.0f, 3.0f, 10.0f), Vector3(1.0f, 1.0f, 10.0f)},
        {"hull inside", hull, Vector3(0.5f, 0.0f, 10.0f), Vector3(0.5f, 0.0f, 10.0f)},
    };
    for (const Case& c : cases) {
        // A point outside is clamped to the surface, as (13, 3, 3) to the corner (11, 1, 1); a
        // point inside comes back unchanged.
        const Vector3 point = c.collider->ClosestPoint(c.query);
        EXPECT_NEAR(Vec3::Distance(point, c.expected), 0.0f, 1e-4f) << c.name;
    }
}

TEST_F(PhysicsQueryTest, BoxCastAllFindsEveryColliderOnTheWay) {
    BoxCollider& first = AddBox(Object("first", Vector3(0.0f, 0.0f, 3.0f)), Vector3(1.0f));
    BoxCollider& second = AddBox(Object("second", Vector3(0.4f, 0.0f, 6.0f)), Vector3(1.0f));
    AddBox(Object("aside", Vector3(3.0f, 0.0f, 6.0f)), Vector3(1.0f));
    AddBox(Object("beyond", Vector3(0.0f, 0.0f, 12.0f)), Vector3(1.0f));
    // The swept box covers x from -0.5 to 0.5. The second box starts at x = -0.1 and is hit
    // although it stands behind the first; the one aside starts at 2.5. Reaching the last would
    // take 11.5 - 0.5 = 11 of travel, more than 8.
    const std::vector<RaycastHit> hits =
        Physics::BoxCastAll(Vec3::zero, Vector3(0.5f), Vec3::forward, Quat::identity, 8.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &first);
    EXPECT_EQ(hits[1].collider, &second);
    // Distance is the travel of the box's centre: the face at 2.5 less the half extent 0.5.
    EXPECT_NEAR(hits[0].distance, 2.0f, 0.05f);
}

TEST_F(PhysicsQueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_EQ(Layers::LayerToName(40), "");
    // A built-in layer refuses a new name, while the free layer 12 accepts one.
    EXPECT_FALSE(Layers::SetName(2, "Mine"));
    EXPECT_TRUE(Layers::SetName(12, "Ground"));
    // An unknown name adds no bit, so its index of -1 must never reach the shift.
    EXPECT_EQ(Layers::GetMask("Default", "Ground", "Unknown"), 1u | (1u << 12));
    EXPECT_EQ(Physics::kDefaultRaycastLayers & Layers::MaskOf(Layers::kIgnoreRaycast), 0u);
    // Layer names are shared by the whole process, so the added one is cleared again.
    Layers::SetName(12, "");
}

}  // namespace

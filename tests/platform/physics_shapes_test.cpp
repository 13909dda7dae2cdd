#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/physics/layers.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/reflection.h"
#include "tests/platform/physics_test_support.h"

namespace {

using namespace physicstest;

/// Collects log lines of a level and above while it lives.
class LogCapture {
public:
    explicit LogCapture(LogLevel level) {
        _previous = Log::SetSink([this, level](LogLevel l, std::string_view line) {
            if (l >= level) lines.emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(_previous); }
    std::vector<std::string> lines;

private:
    Log::Sink _previous;
};

class PhysicsShapesTest : public PhysicsTest {
protected:
    /// A terrain 40 × 40 from (-20, 2, -20), 5 × 5 samples: a plateau of height
    /// 3 around the middle and slopes of different pitch around it.
    Terrain& Hills() {
        GameObject& ground = Object("Terrain", Vector3(-20.0f, 2.0f, -20.0f));
        auto* terrain = ground.AddComponent<Terrain>();
        std::vector<float> heights = {
            0.0f, 0.1f, 0.2f, 0.1f, 0.0f,  //
            0.1f, 0.3f, 0.3f, 0.3f, 0.0f,  //
            0.4f, 0.3f, 0.3f, 0.3f, 0.2f,  //
            0.1f, 0.3f, 0.3f, 0.3f, 0.5f,  //
            0.0f, 0.2f, 0.6f, 0.1f, 0.9f,
        };
        terrain->SetSize(Vector3(40.0f, 10.0f, 40.0f));
        terrain->SetHeights(5, heights);
        ground.AddComponent<TerrainCollider>();
        return *terrain;
    }
};

/// A box of `size` as a mesh, its vertices offset by `offset` from the object.
MeshPtr BoxMesh(const Vector3& size, const Vector3& offset) {
    std::vector<Vertex> vertices;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        for (int copy = 0; copy < 3; ++copy) vertices.push_back({offset + p * size, Vec3::zero, Vector2(0.0f)});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    mesh->SetVertices(std::move(vertices));
    return mesh;
}

TEST_F(PhysicsShapesTest, ConvexMeshColliderFromAMesh) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Ground();
    // A fragment: its vertices sit 3 m from the object's origin, as a cut piece's do.
    GameObject& piece = Object("piece", Vector3(0.0f, 5.0f, 0.0f));
    auto* collider = piece.AddComponent<MeshCollider>();
    collider->SetSharedMesh(BoxMesh(Vector3(2.0f, 1.0f, 1.0f), Vector3(3.0f, 0.0f, 0.0f)));
    Rigidbody& body = *piece.AddComponent<Rigidbody>();
    EXPECT_NEAR(Vec3::Distance(body.CenterOfMass(), Vector3(3.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    const Bounds bounds = collider->GetBounds();
    EXPECT_NEAR(bounds.Size().x, 2.0f, 0.01f);
    EXPECT_NEAR(bounds.center.x, 3.0f, 0.01f);

    StepSeconds(4.0);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(collider->GetBounds().Min().y, 0.0f, 0.02f);  // resting flat on the ground
    EXPECT_NEAR(body.WorldCenterOfMass().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.WorldCenterOfMass().x, 3.0f, 0.02f);      // it did not swing about the origin
    EXPECT_TRUE(Physics::CheckSphere(Vector3(3.5f, 1.05f, 0.0f), 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(3.5f, 1.2f, 0.0f), 0.1f));
}

TEST_F(PhysicsShapesTest, MeshesWithoutVolumeGiveNoShape) {
    LogCapture errors(LogLevel::Error);
    GameObject& flat = Object("flat", Vec3::zero);
    auto* collider = flat.AddComponent<MeshCollider>();
    collider->SetSharedMesh(BoxMesh(Vector3(1.0f, 0.0f, 1.0f), Vec3::zero));
    GameObject& empty = Object("empty", Vec3::zero);
    empty.AddComponent<MeshCollider>();  // no mesh yet: no shape, no error
    Steps(1);
    EXPECT_FALSE(Physics::CheckSphere(Vec3::zero, 0.5f));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("\"flat\""), std::string::npos) << errors.lines[0];

    empty.GetComponent<MeshCollider>()->SetSharedMesh(BoxMesh(Vector3(1.0f), Vec3::zero));
    EXPECT_TRUE(Physics::CheckSphere(Vec3::zero, 0.5f));
}

TEST_F(PhysicsShapesTest, TerrainSamplesItsTriangles) {
    Terrain& terrain = Hills();
    // Grid points: the samples themselves, plus the terrain's own height.
    EXPECT_FLOAT_EQ(terrain.SampleHeight(Vector3(-20.0f, 0.0f, -20.0f)), 2.0f);
    EXPECT_FLOAT_EQ(terrain.SampleHeight(Vector3(20.0f, 0.0f, 20.0f)), 11.0f);
    EXPECT_FLOAT_EQ(terrain.SampleHeight(Vector3(0.0f, 0.0f, 0.0f)), 5.0f);
    // Outside, the edge's height.
    EXPECT_FLOAT_EQ(terrain.SampleHeight(Vector3(-100.0f, 0.0f, -20.0f)), 2.0f);
    // Within a cell: on the two triangles either side of the diagonal from (1, 0) to (0, 1),
    // as the collider has them. Cell (3, 3) from (10, 10) has samples 0.3 at (0, 0),
    // 0.5 at (1, 0), 0.1 at (0, 1) and 0.9 at (1, 1).
    EXPECT_NEAR(terrain.SampleHeight(Vector3(16.0f, 0.0f, 11.0f)), 2.0f + 10.0f * (0.3f + 0.6f * 0.2f - 0.1f * 0.2f), 1e-4f);
    EXPECT_NEAR(terrain.SampleHeight(Vector3(19.0f, 0.0f, 18.0f)), 2.0f + 10.0f * (0.9f - 0.1f * 0.8f - 0.2f * 0.4f), 1e-4f);
    EXPECT_NEAR(glm::length(terrain.SampleNormal(Vector3(0.0f, 0.0f, 0.0f)) - Vec3::up), 0.0f, 1e-5f);
    EXPECT_EQ(Terrain::ActiveTerrain(), &terrain);

    // Straight down onto the collider lands on the sampled height, slopes and all:
    // two points either side of the diagonal in every cell.
    Steps(1);
    for (float x = -20.0f; x < 20.0f; x += 10.0f) {
        for (float z = -20.0f; z < 20.0f; z += 10.0f) {
            for (const Vector3 at : {Vector3(x + 2.5f, 50.0f, z + 1.5f), Vector3(x + 7.5f, 50.0f, z + 6.0f)}) {
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(at, Vec3::down, hit)) << at.x << ", " << at.z;
                EXPECT_NEAR(hit.point.y, terrain.SampleHeight(at), 2e-3f) << at.x << ", " << at.z;
                EXPECT_NEAR(glm::dot(hit.normal, terrain.SampleNormal(at)), 1.0f, 1e-4f) << at.x << ", " << at.z;
            }
        }
    }
}

TEST_F(PhysicsShapesTest, ABallComesToRestOnTheTerrainAtTheSampledHeight) {
    Physics::SetGravity(Vector3(0.0f, -25.0f, 0.0f));
    Terrain& terrain = Hills();
    Rigidbody& ball = Ball("ball", Vector3(-1.0f, 20.0f, 1.5f));  // above the plateau
    StepSeconds(4.0);
    EXPECT_TRUE(ball.IsSleeping());
    const Vector3 at = ball.transform().Position();
    EXPECT_NEAR(at.y, terrain.SampleHeight(at) + 0.5f, 0.02f);
    EXPECT_NEAR(terrain.SampleHeight(at), 5.0f, 1e-4f);
    EXPECT_TRUE(Physics::CheckSphere(at, 0.55f, Layers::MaskOf(0)));

    // The collider's closest point: straight down over flat ground, the point itself below it.
    TerrainCollider& collider = *terrain.GetComponent<TerrainCollider>();
    EXPECT_NEAR(Vec3::Distance(collider.ClosestPoint(Vector3(0.0f, 7.0f, 0.0f)), Vector3(0.0f, 5.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(collider.ClosestPoint(Vector3(0.0f, 4.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
}

TEST_F(PhysicsShapesTest, TerrainWithTheWrongSampleCountIsFlatAndSaysSo) {
    LogCapture errors(LogLevel::Error);
    GameObject& ground = Object("Level/Ground", Vec3::zero);
    auto* terrain = ground.AddComponent<Terrain>();
    terrain->SetHeights(3, {0.5f, 0.5f, 0.5f});
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("heightmapResolution 3"), std::string::npos) << errors.lines[0];
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vector3(5.0f, 0.0f, 5.0f)), 0.0f);
}

TEST_F(PhysicsShapesTest, AuthoredFieldsAreRegisteredAndCloned) {
    for (const char* type : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                             "TerrainCollider", "Terrain", "CharacterJoint"}) {
        EXPECT_NE(TypeRegistry::Find(type), nullptr) << type;
    }
    const TypeInfo& box = *TypeRegistry::Find("BoxCollider");
    for (const char* field : {"isTrigger", "material", "center", "size"}) {
        EXPECT_NE(TypeRegistry::FindField(box, field), nullptr) << field;
    }
    EXPECT_NE(TypeRegistry::FindField(*TypeRegistry::Find("MeshCollider"), "sharedMesh"), nullptr);

    GameObject& original = Object("shell", Vec3::zero);
    auto* collider = original.AddComponent<BoxCollider>();
    collider->SetSize(Vector3(2.0f, 3.0f, 4.0f));
    collider->SetIsTrigger(true);
    auto* body = original.AddComponent<Rigidbody>();
    body->SetMass(3.0f);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    body->SetUseGravity(false);
    GameObject& copy = Instantiate(original, Vector3(10.0f, 0.0f, 0.0f), Quat::identity);
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->Size(), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_TRUE(copy.GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 3.0f);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(copy.GetComponent<Rigidbody>()->UseGravity());
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->AttachedRigidbody(), copy.GetComponent<Rigidbody>());
    EXPECT_EQ(World().BodyCount(), 2u);
}

}  // namespace

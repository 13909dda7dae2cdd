// Buildings that come down, in the built content with real physics, headless:
// the Demolition scene's two-storey house and barrels (pre-broken by the
// authoring tool in the content build), and every building of every level.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "enemies/effect_pool.h"
#include "enemies/explosive_controller.h"
#include "enemies/target_to_kill.h"
#include "fracture/fragment_item.h"
#include "fracture/fragment_support.h"
#include "fracture/geometry/seeded_random.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_manager.h"
#include "tests/support/engine_test.h"

namespace author {
namespace {

using engine::GameObject;
using engine::Vector3;

/// One stored building as the test reads it: its pieces and graph, and a walk
/// of its own (not the game's) for which held pieces still stand.
struct Building {
    const FragmentSupport* support = nullptr;
    std::vector<FragmentItem*> pieces;

    explicit Building(GameObject& root) : support(root.GetComponent<FragmentSupport>()) {
        for (const auto& piece : support->pieces) pieces.push_back(piece.Get());
    }

    bool Held(size_t i) const { return pieces[i] && pieces[i]->isFrozen; }
    std::set<size_t> HeldPieces() const {
        std::set<size_t> held;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (Held(i)) held.insert(i);
        return held;
    }

    /// The held pieces that rest on the ground through held pieces they lie on.
    std::set<size_t> Standing(const std::set<size_t>& held) const {
        std::set<size_t> standing;
        for (int g : support->grounded)
            if (held.count(size_t(g))) standing.insert(size_t(g));
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t k = 0; k + 1 < support->restsOn.size(); k += 2) {
                const size_t upper = size_t(support->restsOn[k]);
                const size_t lower = size_t(support->restsOn[k + 1]);
                if (standing.count(lower) && held.count(upper) && standing.insert(upper).second)
                    grew = true;
            }
        }
        return standing;
    }

    engine::Bounds BoundsOf(size_t i) const {
        return pieces[i]->GetComponent<engine::MeshRenderer>()->bounds();
    }
    Vector3 CentreOf(size_t i) const { return BoundsOf(i).center; }
};

class CollapseSceneTest : public testsupport::EngineTest {
protected:
    void LoadScene(const std::string& name) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        StepFrames(2);
    }

    /// The Demolition scene without its scripted strikes: the test places its own blasts.
    void LoadDemolition() {
        LoadScene("Demolition");
        GameObject* strike = Scene().Find("Props/strike 1");
        ASSERT_NE(strike, nullptr);
        strike->SetActive(false);
    }

    /// A blast of the given radius, as a shell's (an explosive of its own).
    void Blast(const Vector3& at, float radius) {
        GameObject& bomb = Scene().CreateObject("Blast");
        auto* explosive = bomb.AddComponent<ExplosiveController>();
        explosive->radius = radius;
        explosive->radiusEnemy = 0.0f;
        explosive->SetDisplayParticle(false);
        explosive->Explode(at);
    }

    void StepPhysics(int steps) {
        const uint64_t until = Engine().FixedStepCount() + uint64_t(steps);
        while (Engine().FixedStepCount() < until) StepFrames(1);
    }

    /// Steps until no building is still freeing pieces it held up (a few steps at most).
    void StepUntilSettled(const std::vector<Building>& buildings) {
        for (int step = 0; step < 50; ++step) {
            StepPhysics(1);
            bool collapsing = false;
            for (const Building& b : buildings)
                collapsing = collapsing || b.support->IsCollapsing();
            if (!collapsing) return;
        }
        ADD_FAILURE() << "a collapse did not end within 50 steps";
    }
};

TEST_F(CollapseSceneTest, AHouseThatLosesTheFrontOfItsGroundFloorLosesWhatStoodOnIt) {
    LoadDemolition();
    GameObject* root = Scene().Find("Buildings/house-two 1Fragments");
    ASSERT_NE(root, nullptr);
    const Building house(*root);
    ASSERT_GE(house.pieces.size(), 10u);
    const float base = root->transform().Position().y;

    // A low blast at the front wall frees the front of the ground floor; it
    // reaches no higher than 2.5 m.
    Blast(root->transform().TransformPoint({0.0f, 0.3f, 4.0f}), 3.0f);
    const std::set<size_t> afterBlast = house.HeldPieces();
    ASSERT_LT(afterBlast.size(), house.pieces.size());
    const std::set<size_t> standing = house.Standing(afterBlast);
    std::vector<size_t> hanging;
    for (size_t i : afterBlast)
        if (!standing.count(i)) hanging.push_back(i);
    ASSERT_FALSE(hanging.empty()) << "the blast left everything standing: nothing to bring down";
    std::vector<Vector3> before;
    for (size_t i : hanging) before.push_back(house.CentreOf(i));

    StepSeconds(3.0);
    for (size_t k = 0; k < hanging.size(); ++k) {
        const size_t i = hanging[k];
        SCOPED_TRACE("Fragment piece " + std::to_string(i));
        EXPECT_FALSE(house.Held(i));
        EXPECT_FALSE(house.pieces[i]->fragmentRigidbody->IsKinematic());
        // Down, or lying on the ground already.
        const float drop = before[k].y - house.CentreOf(i).y;
        const float lowest = house.BoundsOf(i).Min().y - base;
        EXPECT_TRUE(drop > 0.5f || lowest < 0.3f) << "dropped " << drop << " m, lowest " << lowest;
    }
    // Pieces the blast never touched came down: the upper floor, not only what it hit.
    int upper = 0;
    for (const Vector3& centre : before) upper += centre.y - base > 3.0f;
    EXPECT_GT(upper, 0);
    const std::set<size_t> held = house.HeldPieces();
    EXPECT_EQ(house.Standing(held), held);
}

TEST_F(CollapseSceneTest, ABlastAtTheEdgeFreesWhatItTouchesAndWhatThatLeftHangingAndNothingElse) {
    LoadDemolition();
    GameObject* root = Scene().Find("Buildings/house-two 1Fragments");
    ASSERT_NE(root, nullptr);
    const Building house(*root);
    std::vector<Vector3> start;
    for (size_t i = 0; i < house.pieces.size(); ++i) start.push_back(house.CentreOf(i));

    // The back left corner, from outside.
    Blast(root->transform().TransformPoint({-4.5f, 1.0f, -4.0f}), 3.0f);
    const std::set<size_t> touched = [&] {
        std::set<size_t> freed;
        for (size_t i = 0; i < house.pieces.size(); ++i)
            if (!house.Held(i)) freed.insert(i);
        return freed;
    }();
    ASSERT_FALSE(touched.empty());
    ASSERT_LT(touched.size(), house.pieces.size() / 2);
    const std::set<size_t> expectedStanding = house.Standing(house.HeldPieces());

    StepPhysics(1);
    EXPECT_EQ(house.HeldPieces(), expectedStanding);
    StepSeconds(3.0);
    EXPECT_EQ(house.HeldPieces(), expectedStanding);
    // The far wall (the front, the right side) stands where it stood.
    int farWall = 0;
    for (size_t i : expectedStanding) {
        if (house.CentreOf(i).z < root->transform().Position().z + 1.0f) continue;
        ++farWall;
        EXPECT_EQ(house.CentreOf(i), start[i]) << i;
    }
    EXPECT_GT(farWall, 0);
}

TEST_F(CollapseSceneTest, AShellByABarrelSetsOffTheNextBarrelWhoseBlastReachesTheHouse) {
    LoadDemolition();
    GameObject* nearBarrel = Scene().Find("Props/barrel 1");  // by the house
    GameObject* farBarrel = Scene().Find("Props/barrel 2");
    GameObject* root = Scene().Find("Buildings/house-two 1Fragments");
    ASSERT_TRUE(nearBarrel && farBarrel && root);
    auto* nearBlast = nearBarrel->GetComponent<ExplosiveController>();
    auto* farBlast = farBarrel->GetComponent<ExplosiveController>();
    const Building house(*root);
    const size_t pieces = house.HeldPieces().size();

    // The far barrel's blast (from its body's centre) reaches no piece of the house.
    const Vector3 farPoint =
        farBlast->model.Get()->GetComponent<engine::Rigidbody>()->WorldCenterOfMass();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(farPoint, farBlast->radius)) {
        EXPECT_FALSE(collider->gameObject().GetComponent<FragmentItem>())
            << "the far barrel reaches " << collider->gameObject().Name();
    }

    // A shell lands 4 m past the far barrel, out of the near one's reach.
    const Vector3 landing = farBarrel->transform().Position() + Vector3(-1.5f, 0.3f, 3.4f);
    ASSERT_GT(glm::length(landing - nearBarrel->transform().Position()), 11.0f);
    const EffectPool& effects = EffectPool::Of(Scene());
    const int effectsBefore = effects.ActiveCount();
    GameObject& shell = engine::Instantiate(
        *engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/bullet-classic"), landing,
        engine::Quat::identity);
    shell.GetComponent<ExplosiveController>()->Explode(landing);  // as its trigger meets the ground

    EXPECT_TRUE(farBlast->HasExplode());
    EXPECT_TRUE(nearBlast->HasExplode());
    EXPECT_EQ(effects.ActiveCount() - effectsBefore, 3);  // the shell and each barrel, once
    EXPECT_LT(house.HeldPieces().size(), pieces);         // the near barrel freed some of the house
    EXPECT_FALSE(farBlast->model.Get()->ActiveSelf());
    EXPECT_TRUE(farBlast->modelBroken.Get()->ActiveSelf());
    StepSeconds(2.0);
    EXPECT_EQ(effects.ActiveCount() + effects.IdleCount(), effectsBefore + 3);  // no blast again
}

TEST_F(CollapseSceneTest, FromLevel3OnAShellAtATargetSetsOffTheChainBesideIt) {
    int chainsIntoBuildings = 0;
    for (int n = 3; n <= 22; ++n) {
        const std::string name = "Level" + std::to_string(n);
        SCOPED_TRACE(name);
        LoadScene(name);
        std::vector<ExplosiveController*> props = Scene().FindObjectsOfType<ExplosiveController>();
        ASSERT_FALSE(props.empty());
        // A shell on the target that stands nearest a prop.
        const TargetToKill* target = nullptr;
        float nearest = INFINITY;
        for (const TargetToKill* candidate : Scene().FindObjectsOfType<TargetToKill>()) {
            for (const ExplosiveController* prop : props) {
                const float d =
                    glm::length(prop->transform().Position() - candidate->transform().Position());
                if (d < nearest) nearest = d, target = candidate;
            }
        }
        ASSERT_LT(nearest, 6.0f);
        const Vector3 at = target->transform().Position() + Vector3(0.0f, 1.0f, 0.0f);
        std::vector<Building> buildings;
        for (FragmentSupport* support : Scene().FindObjectsOfType<FragmentSupport>())
            buildings.emplace_back(support->gameObject());
        // Pieces out of the shell's own reach that the chain frees.
        std::vector<size_t> heldFar;
        for (const Building& b : buildings) {
            size_t far = 0;
            for (size_t i = 0; i < b.pieces.size(); ++i)
                far += glm::length(b.CentreOf(i) - at) > 14.0f;
            heldFar.push_back(far);
        }
        GameObject& shell = engine::Instantiate(
            *engine::Resources::Load<engine::Prefab>("Prefabs/Bullets/bullet-classic"), at,
            engine::Quat::identity);
        shell.GetComponent<ExplosiveController>()->Explode(at);
        int off = 0;
        for (const ExplosiveController* prop : props) off += prop->HasExplode();
        EXPECT_GE(off, 1);
        for (size_t k = 0; k < buildings.size(); ++k) {
            size_t far = 0;
            for (size_t i = 0; i < buildings[k].pieces.size(); ++i) {
                far += buildings[k].Held(i) && glm::length(buildings[k].CentreOf(i) - at) > 14.0f;
            }
            if (far < heldFar[k]) {
                ++chainsIntoBuildings;
                break;
            }
        }
    }
    // Most levels have a building at the end of a chain (bonus levels and a
    // few others have no building near their targets).
    EXPECT_GE(chainsIntoBuildings, 12);
    std::printf("levels 3-22: %d with a chain that frees a building's pieces\n",
                chainsIntoBuildings);
}

TEST_F(CollapseSceneTest, NoBuildingOfAnyLevelKeepsAPieceHangingAfterBlasts) {
    std::vector<std::string> scenes = {"Demolition"};
    for (int n = 1; n <= 22; ++n) scenes.push_back("Level" + std::to_string(n));
    SeededRandom random(2024);
    int checked = 0, freedByBlasts = 0, freedBySupport = 0;
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        LoadScene(name);
        std::vector<Building> buildings;
        for (FragmentSupport* support : Scene().FindObjectsOfType<FragmentSupport>())
            buildings.emplace_back(support->gameObject());
        ASSERT_FALSE(buildings.empty());
        for (const Building& b : buildings) {
            SCOPED_TRACE(b.support->gameObject().Name());
            // The stored graph against the geometry: pieces on the ground reach
            // its base, a piece lying on another touches it and is not below it.
            float base = INFINITY;
            for (size_t i = 0; i < b.pieces.size(); ++i)
                base = std::min(base, b.BoundsOf(i).Min().y);
            for (int g : b.support->grounded)
                EXPECT_LT(b.BoundsOf(size_t(g)).Min().y, base + 0.05f) << g;
            for (size_t k = 0; k + 1 < b.support->restsOn.size(); k += 2) {
                engine::Bounds upper = b.BoundsOf(size_t(b.support->restsOn[k]));
                const engine::Bounds lower = b.BoundsOf(size_t(b.support->restsOn[k + 1]));
                EXPECT_GT(upper.Max().y, lower.Min().y);
                upper.extents += Vector3(0.05f);
                EXPECT_TRUE(upper.Intersects(lower));
            }
            // Before any blast everything stands.
            const std::set<size_t> held = b.HeldPieces();
            EXPECT_EQ(b.Standing(held), held);
        }
        // Three blasts at seeded points of each building, one after another.
        for (int round = 0; round < 3; ++round) {
            std::vector<size_t> heldBefore;
            for (const Building& b : buildings) heldBefore.push_back(b.HeldPieces().size());
            for (const Building& b : buildings) {
                engine::Bounds whole = b.BoundsOf(0);
                for (size_t i = 1; i < b.pieces.size(); ++i) whole.Encapsulate(b.BoundsOf(i));
                const Vector3 at =
                    whole.center + whole.extents * Vector3(random.Range(-1.2f, 1.2f),
                                                           random.Range(-1.0f, 1.0f),
                                                           random.Range(-1.2f, 1.2f));
                Blast(at, random.Range(2.0f, 6.0f));
            }
            std::vector<size_t> heldAfterBlasts;
            for (size_t k = 0; k < buildings.size(); ++k) {
                heldAfterBlasts.push_back(buildings[k].HeldPieces().size());
                freedByBlasts += int(heldBefore[k] - heldAfterBlasts[k]);
            }
            StepUntilSettled(buildings);
            for (size_t k = 0; k < buildings.size(); ++k) {
                const Building& b = buildings[k];
                SCOPED_TRACE(b.support->gameObject().Name());
                const std::set<size_t> held = b.HeldPieces();
                EXPECT_EQ(b.Standing(held), held);
                freedBySupport += int(heldAfterBlasts[k] - held.size());
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 3 * 60);
    // The blasts did free pieces, and what they held up came down after them.
    EXPECT_GT(freedByBlasts, 100);
    EXPECT_GT(freedBySupport, 20);
    std::printf("%d building blasts: %d pieces freed by them, %d more by collapse\n", checked,
                freedByBlasts, freedBySupport);
}

}  // namespace
}  // namespace author

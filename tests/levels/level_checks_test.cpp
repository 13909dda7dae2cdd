// The game's checks of a level scene, on a small level built in code: a truck
// with its gun on a flat field, a route with two firing spots, a target for
// each, a hostage and the level's singletons. Each case breaks one thing and
// expects the finding that names it.

#include <gtest/gtest.h>

#include <functional>

#include "core/game_manager.h"
#include "core/player_controller.h"
#include "enemies/enemy_shoot_controller.h"
#include "enemies/explosive_controller.h"
#include "enemies/hostage_controller.h"
#include "enemies/target_to_kill.h"
#include "platform/path/path_creator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/scene.h"
#include "tools/author/level_ballistics.h"
#include "tools/author/level_checks.h"
#include "tools/author/level_route.h"
#include "tools/author/level_terrain_probe.h"
#include "ui/in_game_controller.h"
#include "ui/lose_controller.h"
#include "ui/main_menu_controller.h"
#include "ui/win_controller.h"
#include "weapons/artillery_controller.h"
#include "weapons/canon_controller.h"
#include "weapons/scope_camera.h"
#include "weapons/step_controller.h"
#include "weapons/truck_artillery_controller.h"

namespace author {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace UI = Assets::Scripts::Controllers::UI;

/// A level on flat ground: the route runs north along x = 0; the gun rests facing east.
class LevelFixture {
public:
    // Builds the whole level in the order its parts depend on each other: the route before the
    // truck that follows it, the truck before the gun and cameras parented to it, and the spots
    // before the targets that name them. The scene is created with live set to false, so the level
    // is inspected as data and not played. withWinScreen is a constructor argument because a
    // case's breakIt only receives a level that is already built.
    explicit LevelFixture(bool withWinScreen = true)
        : scene(std::make_unique<engine::Scene>("Fixture", false)) {
        GameObject& game = scene->CreateObject("Game");
        game.AddComponent<Assets::Scripts::Global::GameManager>();
        GameObject& screens = scene->CreateObject("Screens");
        if (withWinScreen) screens.AddComponent<UI::WinController>();
        screens.AddComponent<UI::LoseController>();
        screens.AddComponent<UI::MainMenuController>();
        screens.AddComponent<UI::InGameController>();

        GameObject& ground = scene->CreateObject("Ground");
        // The ground covers -200 to 200 in both x and z, so its corner sits at -200. Height
        // samples are fractions of the 50 m set below: the tests' 0.8 means 40 m.
        ground.transform().SetPosition({-200.0f, 0.0f, -200.0f});
        terrain = ground.AddComponent<engine::Terrain>();
        terrain->SetSize({400.0f, 50.0f, 400.0f});

        GameObject& route = scene->CreateObject("Route");
        path = route.AddComponent<engine::PathCreator>();
        // Three points 150 m apart give a straight, open route in which distance along the route
        // and z grow together. The spot and truck numbers in these tests rely on that.
        path->controlPoints =
            RouteGeometry({{0, 0, -150}, {0, 0, 0}, {0, 0, 150}}, false).ControlPoints();

        truckObject = &scene->CreateObject("Truck");
        // The truck faces north, along +z, and its start is also where it fires for spot 1: Tank A
        // and the enemy-gun cases are laid out around z = -100.
        truckObject->transform().SetPositionAndRotation({0.0f, 0.5f, -100.0f},
                                                        engine::Quat::Euler(0, 0, 0));
        truck = truckObject->AddComponent<TruckArtilleryController>();
        truck->pathCreator = path;
        truck->speed = 12.0f;
        auto* box = truckObject->AddComponent<engine::BoxCollider>();
        box->SetCenter({0.0f, 0.9f, 0.0f});
        // The 7.2 m length matters to the triggers: the truck's nose is 3.6 m ahead of its origin,
        // so at the start its box spans z = -103.6 to -96.4.
        box->SetSize({2.6f, 2.8f, 7.2f});
        truckObject->AddComponent<PlayerController>();
        GameObject& gunObject = scene->CreateObject("Gun", &truckObject->transform());
        gunObject.transform().SetLocalPosition({0.0f, 1.05f, 0.4f});
        gun = gunObject.AddComponent<ArtilleryController>();
        // ReachMatchesTheBallisticRange expects exact powers that go with these two values, and
        // the target distances were chosen to suit them. Changing either one means working through
        // those numbers again.
        gun->powerShotMin = 12.0f;
        gun->powerShotMax = 40.0f;
        GameObject& pitch = scene->CreateObject("PitchPivot", &gunObject.transform());
        pitch.transform().SetLocalPosition({0.0f, 0.95f, 0.0f});
        GameObject& barrel = scene->CreateObject("Barrel", &pitch.transform());
        auto* canon = barrel.AddComponent<CanonController>();
        GameObject& shot = scene->CreateObject("ShotPoint", &barrel.transform());
        // The muzzle is 5 m out along the barrel. The -90° roll turns the point's own up axis onto
        // +x, the direction the gun faces at rest.
        shot.transform().SetLocalPositionAndRotation({5.0f, 0.0f, 0.0f},
                                                     engine::Quat::Euler(0, 0, -90));
        canon->shotPoint = &shot.transform();
        // Yaw turns the gun object and pitch turns its child, so the barrel and shot point follow
        // both. At rest the pivot heights add up to a muzzle at 0.5 + 1.05 + 0.95 = 2.5 m.
        gun->pivotRotationY = &gunObject.transform();
        gun->pivotRotationZ = &pitch.transform();
        // The aiming view, as the truck prefab has it: behind and above the gun, looking along it.
        GameObject& scope = scene->CreateObject("ScopeCamera", &truckObject->transform());
        // With the truck at its start the view is from x = -12 and 8.5 m up, looking east and 16°
        // down. A target at x = 80 is therefore 92 m ahead of it, not 80.
        scope.transform().SetLocalPositionAndRotation({-12.0f, 8.0f, 0.4f},
                                                      engine::Quat::Euler(16, 90, 0));
        scope.AddComponent<ScopeCamera>();
        GameObject& cameraObject = scene->CreateObject("Main Camera", &truckObject->transform());
        camera = cameraObject.AddComponent<engine::Camera>();
        // The aspect sits on the main camera while the aiming pose comes from the scope object, so
        // the view cases depend on both. One case sets this to 0 to get a fixed vertical field of
        // view.
        camera->portraitAspect = 9.0f / 16.0f;

        // Its trigger spans z = -116.5 to -113.5, clear of the truck's tail at -103.6, so the
        // truck does not start inside it.
        AddSpot(1, -115.0f);  // behind the truck's start
        // Spot 2: the truck stops 4 m (a third of its speed) past meeting the trigger.
        AddSpot(2, 20.0f + 1.5f + 3.6f - 4.0f);
        // Each target stands due east of where the truck fires at it, so the gun needs almost no
        // yaw. Spot 2's trigger centre is at z = 21.1 and its near face at 19.6; the nose meets it
        // with the truck at z = 16, and 4 m more brings the truck to z = 20, level with Tank B.
        firstTarget = &AddTarget("Tank A", 1, {80.0f, 1.0f, -100.0f});
        secondTarget = &AddTarget("Tank B", 2, {90.0f, 1.0f, 20.0f});
        GameObject& hostage = scene->CreateObject("Hostage");
        // The hostage starts well away from both targets and the guns' lines, so a finding about
        // her comes from what a case moved or added.
        hostage.transform().SetPosition({40.0f, 0.0f, 60.0f});
        hostage.AddComponent<HostageController>();
        hostage.AddComponent<engine::SphereCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
    }

    // The index goes into the object's name as well as the component, because the cases look spots
    // up by name and the findings print it. The trigger is 3 m deep along the route, which gives
    // the 1.5 m in spot 2's position.
    StepController& AddSpot(int index, float z) {
        GameObject& spot = scene->CreateObject("Spot " + std::to_string(index));
        spot.transform().SetPosition({0.0f, 0.0f, z});
        auto* step = spot.AddComponent<StepController>();
        step->index = index;
        auto* box = spot.AddComponent<engine::BoxCollider>();
        box->SetSize({10.0f, 6.0f, 3.0f});
        return *step;
    }

    // The collider and the scaled model have the same 3 × 2 × 6 m size, so checks that use either
    // see one box. Placed at y = 1 it rests on the ground, its long side across the line of fire.
    GameObject& AddTarget(const std::string& name, int spot, const Vector3& at) {
        GameObject& target = scene->CreateObject(name);
        target.transform().SetPosition(at);
        target.AddComponent<TargetToKill>()->stepIndex = spot;
        target.AddComponent<engine::BoxCollider>()->SetSize({3.0f, 2.0f, 6.0f});
        GameObject& model = scene->CreateObject("Model", &target.transform());
        model.transform().SetLocalScale({3.0f, 2.0f, 6.0f});
        model.AddComponent<engine::MeshFilter>()->mesh =
            engine::CreatePrimitiveMesh(engine::PrimitiveShape::Box);
        model.AddComponent<engine::MeshRenderer>();
        return target;
    }

    /// An enemy gun aimed at the truck; it reaches spot 1 only (150 m).
    EnemyShootController& AddEnemyGun(const Vector3& at, bool rockets = false) {
        GameObject& object = scene->CreateObject("Enemy Gun");
        object.transform().SetPosition(at);
        auto* gun = object.AddComponent<EnemyShootController>();
        // The gun has to be given the truck as its target; its line of fire in the findings runs
        // from here to the truck at a firing spot.
        gun->target = truckObject;
        gun->isAutoShoot = rockets;
        return *gun;
    }

    void MoveHostage(const Vector3& at) { scene->Find("Hostage")->transform().SetPosition(at); }

    /// An explosive prop as the levels place them: the blast on the root, a
    /// 1 m body above it.
    void AddProp(const std::string& name, const Vector3& at, float radius, float radiusEnemy) {
        // The shared parent is created with the first prop and reused by later ones. Findings
        // print the path from it, such as "Props/Barrel", so the expected texts depend on this
        // name.
        if (!scene->Find("Props")) scene->CreateObject("Props");
        GameObject& prop = scene->CreateObject(name, &scene->Find("Props")->transform());
        prop.transform().SetPosition(at);
        auto* blast = prop.AddComponent<ExplosiveController>();
        // The two radii do different work in the cases: radius is what reaches the next prop in a
        // chain, radiusEnemy is what reaches the hostage.
        blast->radius = radius;
        blast->radiusEnemy = radiusEnemy;
        GameObject& body = scene->CreateObject("Model", &prop.transform());
        body.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        body.AddComponent<engine::MeshFilter>()->mesh =
            engine::CreatePrimitiveMesh(engine::PrimitiveShape::Box);
        body.AddComponent<engine::MeshRenderer>();
    }

    // Runs the checks on the level as it stands now, so call it after the level has been changed.
    // The path given to Check is the prefix seen in the findings.
    std::vector<std::string> Findings() {
        LevelRules rules;
        rules.stepCount = 2;
        // The findings report the blast of a shot as 7.0 m for this 5 m shell, so hostage
        // distances in the cases are to be measured against 7 m, not 5.
        rules.shellBlast = 5.0f;
        std::vector<std::string> lines;
        for (const engine::ContentFinding& finding :
             LevelChecks::Check(*scene, "scenes/Level2.scene.json", rules)) {
            lines.push_back(finding.ToString());
        }
        return lines;
    }

    // Owns every object in the level. The raw pointers below point into it and are valid only
    // while the fixture lives.
    std::unique_ptr<engine::Scene> scene;
    engine::Terrain* terrain = nullptr;
    engine::PathCreator* path = nullptr;
    GameObject* truckObject = nullptr;
    TruckArtilleryController* truck = nullptr;
    ArtilleryController* gun = nullptr;
    engine::Camera* camera = nullptr;
    GameObject* firstTarget = nullptr;
    GameObject* secondTarget = nullptr;
};

// No findings give an empty string, so comparing with "" asserts a sound level, and a failure
// prints every unexpected finding at once.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The baseline for the other tests: it shows that the fixture alone raises nothing, so a finding
// elsewhere can be put down to the change that test made.
TEST(LevelChecksTest, SoundLevelHasNoFinding) {
    LevelFixture level;
    EXPECT_EQ(Joined(level.Findings()), "");
}

// Each case changes a sound level in one place and gives a text that must appear in the findings.
// Many texts hold distances worked out from the positions, so moving anything in the fixture can
// change them.
TEST(LevelChecksTest, EachBrokenLevelNamesItsFault) {
    struct Case {
        const char* name;
        std::function<void(LevelFixture&)> breakIt;
        const char* expected;
        // Last and defaulted, so a case can leave it out. Only the missing win screen sets it to
        // false, and its breakIt does nothing.
        bool withWinScreen = true;
    };
    const std::vector<Case> cases = {
        {"two game managers",
         [](LevelFixture& l) {
             l.scene->CreateObject("Extra").AddComponent<Assets::Scripts::Global::GameManager>();
         },
         "scenes/Level2.scene.json: needs exactly one GameManager, has 2"},
        {"no win screen", [](LevelFixture&) {}, "needs exactly one WinController, has 0", false},
        {"spot number too high", [](LevelFixture& l) { l.AddSpot(3, 100.0f); },
         "Spot 3: StepController.index: spot 3 lies outside 1..2"},
        {"spots out of order",
         [](LevelFixture& l) {
             // Order is judged along the route, not by number: at z = 60 spot 1 comes after spot 2
             // at 21.1, and the finding names spot 2.
             l.scene->Find("Spot 1")->transform().SetPosition({0.0f, 0.0f, 60.0f});
         },
         "Spot 2: StepController.index: spot 2 comes before the spot numbered before it"},
        {"truck starts in a trigger",
         [](LevelFixture& l) {
             // The trigger now spans z = -102.5 to -99.5, within the truck's -103.6 to -96.4.
             l.scene->Find("Spot 1")->transform().SetPosition({0.0f, 0.0f, -101.0f});
         },
         "Spot 1: BoxCollider: the truck starts inside this spot's trigger"},
        {"target of no spot",
         [](LevelFixture& l) { l.firstTarget->GetComponent<TargetToKill>()->stepIndex = 4; },
         "Tank A: TargetToKill.stepIndex: 4 lies outside 1..2"},
        {"spot without target",
         [](LevelFixture& l) { l.secondTarget->GetComponent<TargetToKill>()->stepIndex = 1; },
         "firing spot 2 has no target"},
        {"too far",
         [](LevelFixture& l) {
             l.firstTarget->transform().SetPosition({160.0f, 1.0f, -100.0f});
         },
         "Tank A: TargetToKill.stepIndex: not reachable from firing spot 1: out of the gun's "
         "range"},
        {"too close",
         [](LevelFixture& l) {
             l.firstTarget->transform().SetPosition({25.0f, 1.0f, -100.0f});
         },
         "not reachable from firing spot 1: out of the gun's range"},
        {"behind the truck",
         [](LevelFixture& l) {
             l.firstTarget->transform().SetPosition({-80.0f, 1.0f, -100.0f});
         },
         "not reachable from firing spot 1: outside the turret's turn"},
        {"spot moved away from its target",
         [](LevelFixture& l) {
             // The truck now stops near z = 134, about 114 m north of Tank B and 90 m west of it.
             // The expected text leaves out the reason, so the case passes whichever limit of the
             // gun is hit.
             l.scene->Find("Spot 2")->transform().SetPosition({0.0f, 0.0f, 135.0f});
         },
         "Tank B: TargetToKill.stepIndex: not reachable from firing spot 2"},
        {"hostage by a target",
         [](LevelFixture& l) {
             // She is 4 m east and 2 m north of Tank A: √20 ≈ 4.5 m. The 1 m between the heights
             // of the two objects is not counted, or it would read 4.6.
             l.scene->Find("Hostage")->transform().SetPosition({84.0f, 0.0f, -98.0f});
         },
         "Hostage: stands 4.5 m from Tank A, inside the blast of a shot at it (7.0 m)"},
        {"hostage between an enemy gun and the truck",
         [](LevelFixture& l) {
             l.AddEnemyGun({100.0f, 2.0f, -100.0f});
             // The line from the gun to the truck runs along z = -100, so z = -98 puts her 2.0 m
             // beside it, halfway.
             l.MoveHostage({50.0f, 0.0f, -98.0f});
         },
         "Hostage: stands 2.0 m from the line of fire of Enemy Gun at firing spot 1"},
        {"hostage where an enemy gun's shells land past the truck",
         [](LevelFixture& l) {
             l.AddEnemyGun({100.0f, 6.0f, -100.0f});
             l.MoveHostage({-12.0f, 0.0f, -104.0f});
         },
         "Hostage: stands 4.6 m from where the shells of Enemy Gun at firing spot 1 land"},
        // 22 m aside at 92 m from the camera: inside the view of a 9:16 phone.
        {"a fixed vertical field of view loses a target on taller phones",
         [](LevelFixture& l) {
             // The expected list starts at 9:19.5, so the case also requires that the target is
             // still in view on 9:16.
             l.camera->portraitAspect = 0.0f;
             l.firstTarget->transform().SetPosition({80.0f, 1.0f, -78.0f});
         },
         "scenes/Level2.scene.json: Tank A: TargetToKill.stepIndex: outside the aiming view at "
         "firing spot 1 on 9:19.5, 9:20, 9:21 screens: its box reaches 10% of the screen past the "
         "left of the part the interface leaves clear"},
        {"beside the view on every phone",
         [](LevelFixture& l) {
             // 30 m aside at 97 m from the camera is about 17°, against 13° for the target in the
             // case before, so even the widest screen loses it.
             l.secondTarget->transform().SetPosition({85.0f, 1.0f, 50.0f});
         },
         "Tank B: TargetToKill.stepIndex: outside the aiming view at firing spot 2 on 9:16, 9:19.5, "
         "9:20, 9:21 screens"},
        {"behind a hill from the camera",
         [](LevelFixture& l) {
             // A 4 m bank across the field 20 m before it: over the shells' arc, in the camera's way.
             const int n = 129;
             // Samples are 400 / 128 = 3.125 m apart, so the bank is the two columns at x = 59.4
             // and 62.5. The sight line from the camera at 8.5 m to the target's top at 2 m passes
             // x = 60 at about 3.4 m, under the bank's 4 m.
             std::vector<float> heights(size_t(n * n), 0.0f);
             for (int z = 0; z < n; ++z) {
                 for (int x = 0; x < n; ++x) {
                     const float worldX = -200.0f + 400.0f * float(x) / float(n - 1);
                     if (std::abs(worldX - 60.0f) < 3.0f) heights[size_t(z * n + x)] = 4.0f / 50.0f;
                 }
             }
             l.terrain->SetHeights(n, heights);
         },
         "Tank A: TargetToKill.stepIndex: hidden from the aiming view at firing spot 1, behind the "
         "terrain"},
        {"rockets of a later spot's target reach an earlier spot",
         [](LevelFixture& l) {
             EnemyShootController& gun = l.AddEnemyGun({90.0f, 3.0f, 20.0f}, true);
             // Being a child of Tank B is what ties the gun to spot 2 and gives the path "Tank
             // B/Enemy Gun". The expected 150.0 m needs its world position unchanged: 90 m across
             // and 120 m along from spot 1.
             gun.transform().SetParent(&l.secondTarget->transform());
             gun.radius = 200.0f;
         },
         "Tank B/Enemy Gun: EnemyShootController.radius: its rockets reach firing spot 1 (150.0 m "
         "away, range 200.0 m) before the player can fire at it from spot 2"},
        {"hostage by a barrel: a shot at it",
         [](LevelFixture& l) {
             l.AddProp("Barrel", {40.0f, 0.0f, -60.0f}, 9.0f, 5.0f);
             l.MoveHostage({44.0f, 0.0f, -60.0f});
         },
         "Hostage: stands 4.0 m from Props/Barrel, inside the blast of a shot at it (7.0 m)"},
        {"hostage by the far end of a chain of props",
         [](LevelFixture& l) {
             // The props are 8 m apart, within the barrel's 9 m radius, so it sets off the tank.
             // The hostage is 7.5 m from the tank, past the 7 m of a shot at it but inside its 8 m
             // radiusEnemy, which leaves the chain as the cause to report.
             l.AddProp("Barrel 1", {40.0f, 0.0f, -60.0f}, 9.0f, 5.0f);
             l.AddProp("Fuel Tank", {48.0f, 0.0f, -60.0f}, 12.0f, 8.0f);
             l.MoveHostage({55.5f, 0.0f, -60.0f});
         },
         "Hostage: stands 7.5 m from Props/Fuel Tank, inside its blast (8.0 m), which a chain "
         "sets off: Props/Barrel 1 → Props/Fuel Tank"},
    };
    for (const Case& c : cases) {
        // A new level for each case keeps one break from showing up in the next.
        LevelFixture level(c.withWinScreen);
        c.breakIt(level);
        const std::string findings = Joined(level.Findings());
        // A substring search, because one break can raise further findings: sending Tank A to spot
        // 4, for example, also leaves spot 1 without a target.
        EXPECT_NE(findings.find(c.expected), std::string::npos) << c.name << ":\n" << findings;
    }
}

TEST(LevelChecksTest, AHostageClearOfEveryPropsBlastIsSound) {
    LevelFixture level;
    level.AddProp("Barrel 1", {40.0f, 0.0f, -60.0f}, 9.0f, 5.0f);
    // The barrels still set each other off, 8 m apart with a radius of 9 m. Only the smaller
    // radiusEnemy differs from the chain case that must be reported, so this guards against a
    // check that is too strict.
    level.AddProp("Barrel 2", {48.0f, 0.0f, -60.0f}, 9.0f, 5.0f);
    level.MoveHostage({55.5f, 0.0f, -60.0f});  // 7.5 m from barrel 2: past its 5 m and a shot's 7 m
    EXPECT_EQ(Joined(level.Findings()), "");
}

// The counterpart of the enemy-gun cases above: each hostage is near a danger that does not quite
// apply, and there must be no finding at all. The first repeats the positions of the reported
// shell case and changes only the ammunition.
TEST(LevelChecksTest, EnemyFireSparesWhoStandsClearOfIt) {
    struct Case {
        const char* name;
        Vector3 gun;
        bool rockets;
        Vector3 hostage;
    };
    const std::vector<Case> cases = {
        // A rocket homes on the truck and bursts there; a shell would fly on and land by her.
        {"rockets end at the truck", {100.0f, 6.0f, -100.0f}, true, {-12.0f, 0.0f, -104.0f}},
        {"beside the line of fire", {100.0f, 2.0f, -100.0f}, false, {50.0f, 0.0f, -92.0f}},
        // On the line to spot 2, which lies beyond the gun's 150 m.
        {"out of the gun's range", {100.0f, 2.0f, -100.0f}, false, {50.0f, 0.0f, -40.0f}},
    };
    for (const Case& c : cases) {
        LevelFixture level;
        level.AddEnemyGun(c.gun, c.rockets);
        level.MoveHostage(c.hostage);
        EXPECT_EQ(Joined(level.Findings()), "") << c.name;
    }
}

TEST(LevelChecksTest, AHillInTheWayBlocksTheShot) {
    LevelFixture level;
    // A 40 m wall of ground halfway to the first target.
    const int n = 65;
    // Samples are 400 / 64 = 6.25 m apart, so the wall is the two columns at x = 37.5 and 43.75,
    // raised in every row so that no shot can pass beside it.
    std::vector<float> heights(size_t(n * n), 0.0f);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            const float worldX = -200.0f + 400.0f * float(x) / float(n - 1);
            if (std::abs(worldX - 40.0f) < 8.0f) heights[size_t(z * n + x)] = 0.8f;
        }
    }
    level.terrain->SetHeights(n, heights);
    EXPECT_NE(
        Joined(level.Findings())
            .find("Tank A: TargetToKill.stepIndex: not reachable from firing spot 1: the ground"),
        std::string::npos);
}

TEST(LevelChecksTest, ABuildingBeforeTheTargetBlocksTheShot) {
    LevelFixture level;
    // A tall block a few metres short of the first target, as wide as its lane.
    GameObject& house = level.scene->CreateObject("House");
    // The house gets a tag and a drawn mesh but no collider, so the check must find it without
    // one.
    house.SetTag("DestructibleItem");
    // The block spans x = 70 to 74, short of the target's near face at 78.5, and z = -115 to -85.
    // It is centred on the ground, so only 20 m of its 40 m height stands above it.
    house.transform().SetPosition({72.0f, 0.0f, -100.0f});
    house.transform().SetLocalScale({4.0f, 40.0f, 30.0f});
    house.AddComponent<engine::MeshFilter>()->mesh =
        engine::CreatePrimitiveMesh(engine::PrimitiveShape::Box);
    house.AddComponent<engine::MeshRenderer>();
    EXPECT_NE(
        Joined(level.Findings())
            .find("Tank A: TargetToKill.stepIndex: not reachable from firing spot 1: a building"),
        std::string::npos)
        << Joined(level.Findings());
}

TEST(LevelChecksTest, ReachMatchesTheBallisticRange) {
    LevelFixture level;
    GunReach reach(*level.gun, level.truckObject->transform(), nullptr);
    // Moves the truck from the fixture's start to z = 0; the points aimed at below are laid out
    // from there.
    reach.PlaceTruck({0.0f, 0.5f, 0.0f}, 0.0f);
    // Power 52 at 30° and 92 at 5°; on flat ground the range peaks near 20°.
    EXPECT_FLOAT_EQ(reach.Power(30.0f), 52.0f);
    // 52 is 12 + 40 and 92 is 12 + 2 × 40, from the fixture's two power values: the lower the
    // barrel, the stronger the shot. With a gravity of 25 and the muzzle height left out, that
    // carries about 94 m at 30° and 59 m at 5°.
    EXPECT_FLOAT_EQ(reach.Power(5.0f), 92.0f);
    std::string why;
    const auto shot = reach.Aim({100.0f, 1.0f, 0.0f}, 0.5f, &why);
    ASSERT_TRUE(shot) << why;
    // Not exactly 0, because the gun sits 0.4 m ahead of the truck's origin: over 100 m that is
    // about 0.2°.
    EXPECT_NEAR(shot->yaw, 0.0f, 0.5f);
    // Fly the shot: it must pass the point.
    engine::Vector3 direction;
    const engine::Vector3 muzzle = reach.Muzzle(shot->yaw, shot->pitch, &direction);
    const engine::Vector3 v = direction * reach.Power(shot->pitch);
    // The yaw is close to 0, so x alone measures the way to the target, and this is the time at
    // which the shell is above or at x = 100.
    const float t = (100.0f - muzzle.x) / v.x;
    // The height at that time, with 12.5 as half of a gravity of 25. This recomputes the flight
    // from the muzzle and power, so it tests the aim instead of trusting Aim's own result.
    EXPECT_NEAR(muzzle.y + v.y * t - 12.5f * t * t, 1.0f, 0.5f);
    // Turned 40° towards the rear: a point there needs a positive yaw.
    const auto turned = reach.Aim({70.0f, 1.0f, -60.0f}, 0.5f, &why);
    ASSERT_TRUE(turned) << why;
    // 40.6° is atan(60 / 70) from the truck's origin; from the gun, 0.4 m further ahead, it is
    // 40.8°, which the tolerance takes in.
    EXPECT_NEAR(turned->yaw, 40.6f, 1.5f);
}

}  // namespace
}  // namespace author

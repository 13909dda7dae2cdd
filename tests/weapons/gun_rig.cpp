/*
 * Builds in code a small scene in which the gun, its fire button and its trajectory preview run
 * together, and drives it with pointer input. Build creates the objects, links the controllers
 * through their fields and keeps the pointers tests need in the rig; only then does it run the
 * first frame, so a test must store its shells and flags before calling it. Drag goes through
 * PointerFrame, which feeds events to the engine's input and advances one frame. Game state and
 * level data are static and outlive a test, so the fixture resets them both before and after.
 */
#include "tests/weapons/gun_rig.h"

#include "core/data_state.h"
#include "core/game_manager.h"
#include "core/level_handlers.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/in_game_controller.h"
#include "ui/mini_card_controller.h"
#include "weapons/artillery_controller.h"
#include "weapons/canon_controller.h"
#include "weapons/charateristics_controller.h"
#include "weapons/fever_controller.h"
#include "weapons/fire_button_controller.h"
#include "weapons/projection_controller.h"
#include "weapons/reload_controller.h"

namespace weaponstest {

using namespace engine;
using Assets::Scripts::Global::DataState;
using Assets::Scripts::Models::Enums::GameState;

namespace {

// The position is local to the parent and defaults to its origin. The scene owns the object; the
// reference is only borrowed.
GameObject& Child(Scene& scene, const std::string& name, GameObject& parent,
                  const Vector3& position = {}) {
    GameObject& object = scene.CreateObject(name, &parent.transform());
    object.transform().SetLocalPosition(position);
    return object;
}

// Returns the component instead of its object, so callers can assign its address straight to a
// controller's image field.
Image& ImageObject(Scene& scene, const std::string& name, GameObject& parent) {
    return *Child(scene, name, parent).AddComponent<Image>();
}

void BuildGround(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.SetTag("Ground");
    ground.SetLayer(kGroundLayer);
    // The terrain extends from its position towards +x and +z, so a corner at -500 and a size of
    // 1000 put the world origin, where the gun stands, in the middle.
    ground.transform().SetPosition({-500.0f, 0.0f, -500.0f});
    auto* terrain = ground.AddComponent<Terrain>();
    terrain->SetSize({1000.0f, 10.0f, 1000.0f});
    // Two samples per side make four heights, all zero: the smallest grid that gives a flat
    // surface at height 0.
    terrain->SetHeights(2, std::vector<float>(4, 0.0f));
    ground.AddComponent<TerrainCollider>();
}

}  // namespace

GunTest::GunTest(engine::EngineOptions options) : EngineTest(std::move(options)) {
    // At the reference size, the pixels given to Drag are reference pixels and its start point is
    // the middle of the screen.
    Engine().Input().SetScreenSize(InputState::kReferenceWidth, InputState::kReferenceHeight);
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    DataState::GameState = GameState::MAIN_MENU;
}

// Resets again on the way out, so that a later test without this fixture does not inherit a state
// such as IN_GAME.
GunTest::~GunTest() {
    Assets::Scripts::Utils::LevelHandlers::ResetInstance();
    DataState::GameState = GameState::MAIN_MENU;
}

GunRig& GunTest::Build() {
    engine::Scene& scene = Scene();
    {
        // The braces end this scope before the first frame runs, so no frame sees a controller
        // whose fields are still unset.
        engine::Scene::BuildScope building(scene);
        _rig.gameManager =
            scene.CreateObject("GameManager").AddComponent<Assets::Scripts::Global::GameManager>();
        BuildGround(scene);

        // The in-game display with the fire button and what sits around it.
        GameObject& display = scene.CreateObject("InGame");
        auto* inGame = display.AddComponent<Assets::Scripts::Controllers::UI::InGameController>();
        inGame->content = &Child(scene, "Content", display);
        GameObject& fireObject = Child(scene, "FireButton", *inGame->content.Get());
        _rig.fireButton = fireObject.AddComponent<FireButtonController>();
        inGame->fireButtonController = _rig.fireButton;
        _rig.fire = fireObject.AddComponent<Button>();
        _rig.fireButton->button = _rig.fire;
        _rig.switchButton = Child(scene, "Switch", fireObject).AddComponent<Button>();
        _rig.fireButton->switchButton = _rig.switchButton;
        _rig.buttonIcon = &ImageObject(scene, "Icon", fireObject);
        _rig.fireButton->icon = _rig.buttonIcon;
        _rig.fireButton->iconEmpty = &ImageObject(scene, "IconEmpty", fireObject);
        _rig.fireButton->handHelper = &ImageObject(scene, "Hand", fireObject);
        GameObject& emptyText = Child(scene, "EmptyText", fireObject);
        _rig.fireButton->emptyText = emptyText.AddComponent<Text>();
        _rig.emptyText = &emptyText;
        _rig.tapToSwitchHint = &Child(scene, "TapToSwitch", fireObject);
        _rig.tapToSwitchHint->SetActive(false);
        _rig.fireButton->tapToSwitchTutorial = _rig.tapToSwitchHint;
        // There is one card per shell kind, all with the same name and told apart by bulletType.
        // Only the CLASSIC card starts active.
        for (BulletType type :
             {BulletType::CLASSIC, BulletType::SALVE, BulletType::FAST, BulletType::BIG}) {
            GameObject& card = Child(scene, "MiniCard", fireObject);
            card.AddComponent<MiniCardController>()->bulletType = type;
            card.SetActive(type == BulletType::CLASSIC);
        }
        _rig.reload = fireObject.AddComponent<ReloadController>();
        _rig.fireText = Child(scene, "FireText", fireObject).AddComponent<Text>();
        _rig.reload->fireText = _rig.fireText;
        _rig.reloadRing = &ImageObject(scene, "Ring", fireObject);
        _rig.reload->reloadTimer = _rig.reloadRing;
        _rig.fever = fireObject.AddComponent<FeverController>();
        _rig.gauge = &ImageObject(scene, "Gauge", fireObject);
        // The gauge has to start empty, because the fever tests add up kills from zero.
        _rig.gauge->fillAmount = 0.0f;
        _rig.fever->progressBar = _rig.gauge;
        _rig.fever->fireImage = &ImageObject(scene, "FireIcon", fireObject);
        // The circle needs a parent of its own: the breathing scales that parent, and without this
        // object it would be the fire button with everything under it.
        GameObject& glow = Child(scene, "Glow", fireObject);
        _rig.circle = &ImageObject(scene, "Circle", glow);
        _rig.fever->circleBackground = _rig.circle;

        // The gun on a stand 2 m above the ground, aiming along +x.
        GameObject& truck = scene.CreateObject("Truck");
        truck.transform().SetPosition({0.0f, 2.0f, 0.0f});
        _rig.characteristics = truck.AddComponent<CharateristicsController>();
        GameObject& gunObject = Child(scene, "Gun", truck);
        _rig.gun = gunObject.AddComponent<ArtilleryController>();
        _rig.gun->powerShotMin = kPowerMin;
        _rig.gun->powerShotMax = kPowerMax;
        _rig.gun->speedRotation = kSpeedRotation;
        GameObject& yaw = Child(scene, "Yaw", gunObject);
        // The pivot lies 0.95 above the truck's 2.0, at a height of 2.95. With the 5 m barrel at
        // 15°, the shot point is at 2.95 + 5 · sin 15°, about 4.24.
        GameObject& pitch = Child(scene, "Pitch", yaw, {0.0f, 0.95f, 0.0f});
        GameObject& barrel = Child(scene, "Barrel", pitch);
        _rig.canon = barrel.AddComponent<CanonController>();
        GameObject& muzzle = Child(scene, "ShotPoint", barrel, {5.0f, 0.0f, 0.0f});
        // Turning by -90° about z brings the shot point's local up axis onto the barrel's +x, so
        // its up direction is the direction of fire.
        muzzle.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
        _rig.canon->shotPoint = &muzzle.transform();
        _rig.yawPivot = &yaw.transform();
        _rig.pitchPivot = &pitch.transform();
        _rig.shotPoint = &muzzle.transform();
        _rig.gun->pivotRotationY = _rig.yawPivot;
        _rig.gun->pivotRotationZ = _rig.pitchPivot;
        _rig.projection = gunObject.AddComponent<ProjectionController>();
        // The dots hang under a root object of their own and not under the gun, so turning the
        // barrel does not carry dots already drawn along with it.
        _rig.dotsParent = &scene.CreateObject("Dots").transform();
        _rig.projection->dotsParent = _rig.dotsParent;
        // The layer number becomes a bit in a mask: layer 8 gives 256. The preview therefore
        // collides with the ground only, not with the truck or the gun.
        _rig.projection->CollidableLayers = 1u << kGroundLayer;
    }
    Engine().Input().BeginFrame();
    Engine().Frame(firstFrameSeconds);
    return _rig;
}

// BeginFrame has to come before the events, which are fed in the order given. Events in one vector
// share a frame, so a gesture that needs several frames takes several calls.
void GunTest::PointerFrame(const std::vector<InputEvent>& events) {
    engine::InputState& input = Engine().Input();
    input.BeginFrame();
    for (const InputEvent& event : events) input.Feed(event);
    Engine().Frame(Time::kHeadlessFrameTime);
}

void GunTest::Drag(float dx, float dy) {
    const Vector2 start{540.0f, 960.0f};
    PointerFrame({{InputEventType::PointerDown, start}});
    PointerFrame({{InputEventType::PointerMove, start + Vector2{dx, dy}}});
    // Releases at the point the move reached, so the release adds no motion, and leaves the
    // pointer up for the next drag. Drag(0, 80), for example, goes from (540, 960) to (540, 1040).
    PointerFrame({{InputEventType::PointerUp, start + Vector2{dx, dy}}});
}

// Returns an empty vector when nothing matches. The pointers belong to the scene and must not be
// kept beyond a frame that may destroy the objects.
std::vector<GameObject*> GunTest::ObjectsNamed(const std::string& name) {
    std::vector<GameObject*> found;
    Scene().ForEachObject([&](GameObject& object) {
        if (object.Name() == name) found.push_back(&object);
    });
    return found;
}

}  // namespace weaponstest

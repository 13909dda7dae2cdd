/*
 * Checks how the fracture components take their options from scene JSON and how the cutting code
 * receives its share of them. AuthoredScene turns a list of components into a built scene with one
 * object, whose fields the tests then read back. Authored values must arrive, omitted ones keep
 * their defaults, and an attempt to author an event must fail with a clear message. The last test
 * needs no scene and copies options directly through CutOptions.
 */
#include "fracture/fracture_options.h"

#include <gtest/gtest.h>

#include "fracture/fracture.h"
#include "fracture/fragment_item.h"
#include "fracture/plane_slicer.h"
#include "fracture/slice.h"
#include "fracture/unfreeze_fragment.h"
#include "platform/content/resource_cache.h"
#include "platform/content/scene_builder.h"
#include "platform/scene.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;

/// Builds a one-object scene from the components' JSON (not live: nothing wakes).
class AuthoredScene {
public:
    // The cache is built from the folder's path, so _folder must stay declared before _cache:
    // members are initialised in the order of declaration, not in the order of this list. Building
    // happens in the constructor, so a content error leaves it as an exception.
    explicit AuthoredScene(const Json& components)
        : _cache(_folder.Path()), _scene("Authored", /*live=*/false) {
        // The id given here is what a reference such as {"ref": 1} in the components' JSON points
        // to.
        _document = {{"objects", {{{"id", 1}, {"name", "Crate"}, {"components", components}}}}};
        SceneBuilder builder(_cache, _scene);
        builder.BeginScene(_document, "scenes/Authored.scene.json");
        builder.PlanRoots(SIZE_MAX);
        builder.BuildAll();
    }
    // The document has a single object, so it is the first root.
    GameObject& Object() { return _scene.RootTransforms()[0]->gameObject(); }

private:
    testsupport::TempDir _folder;
    ResourceCache _cache;
    Scene _scene;
    Json _document;
};

TEST(FractureOptionsTest, ComponentsAndTheirRecordsAreAuthoredInScenes) {
    AuthoredScene scene(Json::parse(R"([
        {"type": "Rigidbody"},
        {"type": "Fracture", "fields": {
            "triggerOptions": {"triggerType": "Keyboard", "triggerKey": "Space",
                               "minimumCollisionForce": 12.5, "triggerAllowedTags": ["Bullet"]},
            "fractureOptions": {"fragmentCount": 24, "asynchronous": true, "xAxis": false,
                                "textureScale": [2, 3]},
            "refractureOptions": {"enableRefracturing": true, "maxRefractureCount": 3},
            "callbackOptions": {"onCompleted": null},
            "currentRefractureCount": 1}},
        {"type": "FragmentItem", "fields": {"activeOnCollide": true, "fragmentRigidbody": {"ref": 1}}},
        {"type": "UnfreezeFragment", "fields": {"unfreezeAll": false,
                                                "triggerOptions": {"filterCollisionsByTag": true}}},
        {"type": "Slice", "fields": {"sliceOptions": {"maxResliceCount": 5}}},
        {"type": "PlaneSlicer", "fields": {"RotationSensitivity": 2.5}}
    ])"));
    GameObject& crate = scene.Object();
    const auto& fracture = *crate.GetComponent<Fracture>();
    EXPECT_EQ(fracture.triggerOptions->triggerType, TriggerType::Keyboard);
    EXPECT_EQ(fracture.triggerOptions->triggerKey, KeyCode::Space);
    EXPECT_EQ(fracture.triggerOptions->minimumCollisionForce, 12.5f);
    EXPECT_EQ(fracture.triggerOptions->triggerAllowedTags, std::vector<std::string>{"Bullet"});
    EXPECT_EQ(fracture.fractureOptions->fragmentCount, 24);
    EXPECT_TRUE(fracture.fractureOptions->asynchronous);
    EXPECT_FALSE(fracture.fractureOptions->xAxis);
    EXPECT_TRUE(fracture.fractureOptions->yAxis);  // unauthored fields keep their defaults
    EXPECT_EQ(fracture.fractureOptions->textureScale, Vector2(2, 3));
    EXPECT_EQ(fracture.refractureOptions->maxRefractureCount, 3);
    EXPECT_EQ(fracture.currentRefractureCount, 1);
    const auto& item = *crate.GetComponent<FragmentItem>();
    EXPECT_TRUE(item.activeOnCollide);
    // The JSON reference names the object by its id, yet the field holds a Rigidbody, so loading
    // has to resolve it to that component on the object.
    EXPECT_EQ(item.fragmentRigidbody.Get(), crate.GetComponent<Rigidbody>());
    EXPECT_FALSE(crate.GetComponent<UnfreezeFragment>()->unfreezeAll);
    EXPECT_TRUE(crate.GetComponent<UnfreezeFragment>()->triggerOptions->filterCollisionsByTag);
    EXPECT_EQ(crate.GetComponent<Slice>()->sliceOptions->maxResliceCount, 5);
    EXPECT_EQ(crate.GetComponent<PlaneSlicer>()->RotationSensitivity, 2.5f);
}

TEST(FractureOptionsTest, EventsCannotBeAuthored) {
    // The exception is expected from the constructor, so the failure line below runs only if the
    // scene loads. A null onCompleted is accepted in the test above; a method name must be
    // refused, with a message that names the component and field and gives the reason.
    try {
        AuthoredScene scene(Json::parse(
            R"([{"type": "Fracture", "fields": {"callbackOptions": {"onCompleted": "Explode"}}}])"));
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Fracture.callbackOptions"), std::string::npos) << message;
        EXPECT_NE(message.find("events are wired by code"), std::string::npos) << message;
    }
}

TEST(FractureOptionsTest, TheCuttingLoopReadsItsPartOfTheOptions) {
    FractureOptions options;
    // Only yAxis is switched off, while xAxis and zAxis keep their default of true, so a mix-up
    // between the axes would show in the copy.
    options.fragmentCount = 7;
    options.yAxis = false;
    options.textureScale = {2, 2};
    options.textureOffset = {0.5f, 0};
    const FractureCutOptions cut = options.CutOptions();
    EXPECT_EQ(cut.fragmentCount, 7);
    EXPECT_TRUE(cut.xAxis);
    EXPECT_FALSE(cut.yAxis);
    EXPECT_TRUE(cut.zAxis);
    EXPECT_EQ(cut.textureScale, glm::vec2(2, 2));
    EXPECT_EQ(cut.textureOffset, glm::vec2(0.5f, 0));
}

}  // namespace

#pragma once
// Fracture: breaks its object into fragments while the game runs: at scene
// start, on a collision, a trigger contact, a key, or on request; optionally
// again for its own fragments, up to a limit. Fragments live under a root
// object beside the source ("<name>Fragments"); the source is deactivated.

#include <memory>

#include "fracture/callback_options.h"
#include "fracture/fracture_options.h"
#include "fracture/refracture_options.h"
#include "fracture/trigger_options.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

class Fracture : public engine::Component {
public:
    std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
    std::shared_ptr<FractureOptions> fractureOptions = std::make_shared<FractureOptions>();
    std::shared_ptr<RefractureOptions> refractureOptions = std::make_shared<RefractureOptions>();
    std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
    /// Breaks this object's line went through before it (0 for an authored object).
    int currentRefractureCount = 0;
    /// Parent of the fragments; made at the first break, shared with refractures.
    engine::Ref<engine::GameObject> fragmentRoot;

    /// Spreads the component over the renderers below, then breaks at once
    /// with computeOnStart.
    void Start() override;
    /// The keyboard trigger.
    void Update() override;
    /// Ends an asynchronous break that cannot finish any more (its template goes).
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// The authoring tool's property check: the uniform-scale warning.
    void OnValidate();

    // [SECTION] Breaking
    /// Raises onFracture (no instigator, this object, its position), then ComputeFracture.
    void CauseFracture();
    /// Breaks the object now (or over the next frames when asynchronous).
    /// Nothing without a renderer and a mesh, or while a break is under way.
    void ComputeFracture();
    /// Writes the positions, normals and uvs of the object's mesh to the log.
    void PrintMeshInfo();

private:
    engine::GameObject& CreateFragmentTemplate();
    /// Destroys the template, deactivates the source and raises onCompleted.
    void FinishFracture();

    engine::Ref<engine::GameObject> _fragmentTemplate;  // of the break under way
    bool _isFracturing = false;                         // an asynchronous break is cutting
};

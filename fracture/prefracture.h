#pragma once
// Prefracture: breaks its object while a level is being authored (the
// authoring tool's prefracture command); the fragments become part of the
// level, each held by an UnfreezeFragment until released. Does nothing while
// the game runs.

#include <memory>

#include "fracture/callback_options.h"
#include "fracture/fracture_options.h"
#include "fracture/prefracture_options.h"
#include "fracture/trigger_options.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

class Prefracture : public engine::Component {
public:
    std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
    std::shared_ptr<FractureOptions> fractureOptions = std::make_shared<FractureOptions>();
    std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
    std::shared_ptr<PrefractureOptions> prefractureOptions = std::make_shared<PrefractureOptions>();
    /// Parent of the fragments ("<name>Fragments"), made by the first break.
    engine::Ref<engine::GameObject> fragmentRoot;

    /// The authoring tool's property check: the uniform-scale warning.
    void OnValidate();

    /// Breaks the object into held fragments under the fragment root and
    /// deactivates it. Only inside the authoring tool, and only with a mesh.
    void ComputeFracture();

private:
    engine::GameObject& CreateFragmentTemplate();
};

/*
 * Breaks an object at authoring time into pieces that stay locked until released. ComputeFracture
 * secures the root and builds a template, and the fragmenter fills the root with pieces made from
 * it. The template is then destroyed, the source deactivated and the completion event raised last,
 * so its handlers find the finished result.
 */
#include "fracture/prefracture.h"

#include "fracture/authoring_tool.h"
#include "fracture/fragment_root.h"
#include "fracture/fragment_template.h"
#include "fracture/fragmenter.h"
#include "fracture/unfreeze_fragment.h"
#include "fracture/uniform_scale_warning.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene.h"
#include "platform/time.h"

RIDGEFIRE_COMPONENT(Prefracture, RF_FIELD(triggerOptions), RF_FIELD(fractureOptions),
                    RF_FIELD(callbackOptions), RF_FIELD(prefractureOptions),
                    RF_FIELD(fragmentRoot));

void Prefracture::OnValidate() {
    // Only logs: the result is dropped, so an unevenly scaled parent does not prevent a later
    // break.
    UniformScaleWarning::Check(gameObject());
}

void Prefracture::ComputeFracture() {
    if (!AuthoringTool::IsRunning()) return;
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;

    engine::GameObject& root = FragmentRoot::Ensure(fragmentRoot, gameObject(), "Fragments");
    engine::GameObject& fragmentTemplate = CreateFragmentTemplate();
    // Caps are always built: a pre-broken building must be closed wherever it is cut.
    Fragmenter::Fracture(gameObject(), *fractureOptions, fragmentTemplate, root.transform(),
                         prefractureOptions->saveFragmentsToDisk, prefractureOptions->saveLocation,
                         true);

    engine::Destroy(&fragmentTemplate);
    engine::Scene& scene = gameObject().GetScene();
    // Carries out the pending destroy, so the template is gone before the completion handlers run.
    if (!scene.IsLive())
        scene.FlushDestroyed(engine::Time::timeAsDouble());  // at once, while authoring
    gameObject().SetActive(false);
    callbackOptions->onCompleted.Invoke();
}

engine::GameObject& Prefracture::CreateFragmentTemplate() {
    engine::GameObject& fragmentTemplate =
        FragmentTemplate::Create(gameObject(), "Fragment", fractureOptions->insideMaterial);
    FragmentTemplate::AddCollider(fragmentTemplate, gameObject());
    engine::Rigidbody& body = FragmentTemplate::AddBody(fragmentTemplate, gameObject(), false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    auto* unfreeze = fragmentTemplate.AddComponent<UnfreezeFragment>();
    // A plain copy: changing the option later does not reach existing fragments, whereas
    // triggerOptions below is the same shared record.
    unfreeze->unfreezeAll = prefractureOptions->unfreezeAll;
    unfreeze->triggerOptions = triggerOptions;
    unfreeze->onFractureCompleted = callbackOptions->onCompleted;
    return fragmentTemplate;
}

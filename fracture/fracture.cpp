/*
 * Breaks an object's mesh into fragments when a key, trigger contact, collision, start-up option
 * or direct call asks for it. The event paths raise onFracture and then enter ComputeFracture,
 * which builds a template, has Fragmenter cut the mesh at once or over a routine, and ends in
 * FinishFracture. That step removes the template, hides the original and may raise onCompleted.
 * While a routine is cutting, _isFracturing blocks a second break and tells OnDisable that there
 * is a template to clean up.
 */
#include "fracture/fracture.h"

#include <charconv>
#include <string>

#include "fracture/fragment_item.h"
#include "fracture/fragment_root.h"
#include "fracture/fragment_template.h"
#include "fracture/fragmenter.h"
#include "fracture/uniform_scale_warning.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time.h"

RIDGEFIRE_COMPONENT(Fracture, RF_FIELD(triggerOptions), RF_FIELD(fractureOptions),
                    RF_FIELD(refractureOptions), RF_FIELD(callbackOptions),
                    RF_FIELD(currentRefractureCount), RF_FIELD(fragmentRoot));

namespace {

// to_chars writes no terminating zero, so the string is built from the range it filled.
std::string Number(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void Fracture::Start() {
    // Every renderer below breaks on its own, with this component's settings.
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>()) {
        engine::GameObject& object = renderer->gameObject();
        // A child with its own Fracture keeps its own settings.
        if (&object == &gameObject() || object.GetComponent<Fracture>()) continue;
        object.SetTag(gameObject().Tag());
        auto* spread = object.AddComponent<Fracture>();
        spread->triggerOptions = triggerOptions;
        spread->fractureOptions = fractureOptions;
        spread->refractureOptions = refractureOptions;
        // The record is shared, so listeners added through this component also hear its children
        // break.
        spread->callbackOptions = callbackOptions;
        spread->currentRefractureCount = currentRefractureCount;
    }
    // Only an object with a renderer of its own breaks here; a bare parent just spreads its
    // settings.
    if (fractureOptions->computeOnStart && GetComponent<engine::MeshRenderer>()) {
        if (!GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
        ComputeFracture();
    }
}

void Fracture::Update() {
    if (triggerOptions->triggerType != TriggerType::Keyboard) return;
    if (!engine::Input::GetKeyDown(triggerOptions->triggerKey)) return;
    // Raised before the cut, while listeners can still see the whole object.
    callbackOptions->CallOnFracture(nullptr, &gameObject(), transform().Position());
    ComputeFracture();
}

void Fracture::OnDisable() {
    // Deactivated or destroyed while an asynchronous break was cutting: it will
    // not finish, so its template goes.
    if (!_isFracturing) return;
    _isFracturing = false;
    engine::Destroy(_fragmentTemplate.Get());
}

void Fracture::OnTriggerEnter(engine::Collider& other) {
    engine::Log::Debug("Fracture \"" + gameObject().Name() + "\": trigger contact with \"" +
                       other.gameObject().Name() + "\"");
    if (triggerOptions->triggerType != TriggerType::Trigger) return;
    if (triggerOptions->filterCollisionsByTag &&
        !triggerOptions->IsTagAllowed(other.gameObject().Tag())) {
        return;
    }
    callbackOptions->CallOnFracture(&other, &gameObject(), transform().Position());
    ComputeFracture();
}

void Fracture::OnCollisionEnter(const engine::Collision& collision) {
    engine::Log::Debug("Fracture \"" + gameObject().Name() + "\": collision with \"" +
                       (collision.gameObject ? collision.gameObject->Name() : std::string()) +
                       "\"");
    // The contact count is checked first because GetContact(0) below needs at least one contact.
    if (triggerOptions->triggerType != TriggerType::Collision || collision.ContactCount() == 0) {
        return;
    }
    // Impulse over the step's length is the average force: an impulse of 10 in a 0.02 s step gives
    // 500.
    const float force = glm::length(collision.impulse) / engine::Time::fixedDeltaTime();
    const engine::ContactPoint& contact = collision.GetContact(0);
    // A contact without a collider counts as not allowed, which matters only when filtering by tag
    // is on.
    const bool allowed = contact.otherCollider &&
                         triggerOptions->IsTagAllowed(contact.otherCollider->gameObject().Tag());
    if (force > triggerOptions->minimumCollisionForce &&
        (!triggerOptions->filterCollisionsByTag || allowed)) {
        callbackOptions->CallOnFracture(contact.otherCollider, &gameObject(), contact.point);
        ComputeFracture();
    }
}

void Fracture::OnValidate() {
    UniformScaleWarning::Check(gameObject());
}

void Fracture::CauseFracture() {
    callbackOptions->CallOnFracture(nullptr, &gameObject(), transform().Position());
    ComputeFracture();
}

void Fracture::ComputeFracture() {
    // An asynchronous cut leaves the object active, so more hits can arrive before it finishes.
    if (_isFracturing) return;
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!GetComponent<engine::MeshRenderer>() || !filter || !filter->mesh) return;

    engine::GameObject& root = FragmentRoot::Ensure(fragmentRoot, gameObject(), "Fragments");
    engine::GameObject& fragmentTemplate = CreateFragmentTemplate();
    const FractureOptions& options = *fractureOptions;
    if (options.asynchronous) {
        // The flag and the template are stored before the routine starts, so FinishFracture finds
        // them however soon the cut completes.
        _isFracturing = true;
        _fragmentTemplate = &fragmentTemplate;
        // The callback holds a Ref instead of a bare pointer, so it does nothing if this component
        // is gone by then.
        const engine::Ref<Fracture> self(this);
        StartRoutine(Fragmenter::FractureAsync(&gameObject(), options, &fragmentTemplate,
                                               &root.transform(), options.isConvex, [self] {
                                                   if (Fracture* fracture = self.Get()) {
                                                       fracture->FinishFracture();
                                                   }
                                               }));
        return;
    }
    Fragmenter::Fracture(gameObject(), options, fragmentTemplate, root.transform(), false, "",
                         options.isConvex);
    // Stored only so that FinishFracture can destroy it as in the asynchronous case.
    _fragmentTemplate = &fragmentTemplate;
    FinishFracture();
}

void Fracture::PrintMeshInfo() {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    engine::Log::Info("Positions");
    const auto& vertices = filter->mesh->Vertices();
    for (size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vertex& vertex = vertices[i];
        const engine::Vector3& p = vertex.position;
        const engine::Vector3& n = vertex.normal;
        engine::Log::Info("Vertex " + std::to_string(i));
        engine::Log::Info("POS | X: " + Number(p.x) + " Y: " + Number(p.y) + " Z: " + Number(p.z));
        // LEN shows whether a normal has unit length.
        engine::Log::Info("NRM | X: " + Number(n.x) + " Y: " + Number(n.y) + " Z: " + Number(n.z) +
                          " LEN: " + Number(glm::length(n)));
        engine::Log::Info("UV  | U: " + Number(vertex.uv.x) + " V: " + Number(vertex.uv.y));
        engine::Log::Info("");
    }
}

engine::GameObject& Fracture::CreateFragmentTemplate() {
    engine::GameObject& fragmentTemplate =
        FragmentTemplate::Create(gameObject(), "Fragment", fractureOptions->insideMaterial);
    engine::Rigidbody& body = FragmentTemplate::AddBody(fragmentTemplate, gameObject(), true);
    body.SetMass(float(fractureOptions->fragmentMass));
    if (fractureOptions->activeOnlyFragment) {
        body.SetUseGravity(true);
        // A kinematic body ignores gravity, so the fragment stays in place until something makes
        // it dynamic.
        body.SetIsKinematic(true);
        auto* item = fragmentTemplate.AddComponent<FragmentItem>();
        item->activeOnCollide = true;
        item->fragmentRigidbody = &body;
        item->isFrozen = true;
        item->unFreezeAll = fractureOptions->unFreezeAll;
        item->triggerAllowedTags = triggerOptions->triggerAllowedTags;
    }
    // With maxRefractureCount 2, the original (count 0) yields fragments of count 1 and those
    // yield count 2. Fragments of count 2 can still break, but their pieces get no Fracture.
    if (refractureOptions->enableRefracturing &&
        currentRefractureCount < refractureOptions->maxRefractureCount) {
        auto* again = fragmentTemplate.AddComponent<Fracture>();
        again->triggerOptions = triggerOptions;
        again->fractureOptions = fractureOptions;
        again->refractureOptions = refractureOptions;
        again->callbackOptions = callbackOptions;
        again->currentRefractureCount = currentRefractureCount + 1;
        // Passes the root on, so a fragment's own break starts from the same one.
        again->fragmentRoot = fragmentRoot;
    }
    return fragmentTemplate;
}

void Fracture::FinishFracture() {
    // Cleared before SetActive below, so that the OnDisable it causes does not treat this finished
    // break as an interrupted one.
    _isFracturing = false;
    engine::Destroy(_fragmentTemplate.Get());
    _fragmentTemplate.Reset();
    // The original is only deactivated, so references to it remain valid.
    gameObject().SetActive(false);
    // The original's break always raises onCompleted, and a fragment's does so only with
    // invokeCallbacks. onFracture has no such limit.
    if (currentRefractureCount == 0 || refractureOptions->invokeCallbacks) {
        callbackOptions->onCompleted.Invoke();
    }
}

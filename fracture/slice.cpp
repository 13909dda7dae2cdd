/*
 * Cuts an object in two along a world-space plane and can leave the pieces able to be cut again.
 * ComputeSlice must secure the root before it builds the template, because the template's own
 * Slice takes over fragmentRoot and all generations then collect under one parent.
 */
#include "fracture/slice.h"

#include "fracture/fragment_root.h"
#include "fracture/fragment_template.h"
#include "fracture/fragmenter.h"
#include "platform/render/mesh_filter.h"

RIDGEFIRE_COMPONENT(Slice, RF_FIELD(sliceOptions), RF_FIELD(callbackOptions),
                    RF_FIELD(currentSliceCount), RF_FIELD(fragmentRoot));

void Slice::ComputeSlice(const engine::Vector3& sliceNormalWorld,
                         const engine::Vector3& sliceOriginWorld) {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;

    engine::GameObject& root = FragmentRoot::Ensure(fragmentRoot, gameObject(), "Slices");
    engine::GameObject& sliceTemplate = CreateSliceTemplate();
    // The normal is converted as a direction so that the object's position does not shift it. For
    // an unrotated, unscaled object at x = 10, origin x = 12 becomes 2 while the normal is
    // unchanged.
    const engine::Vector3 localNormal = transform().InverseTransformDirection(sliceNormalWorld);
    const engine::Vector3 localOrigin = transform().InverseTransformPoint(sliceOriginWorld);
    Fragmenter::Slice(gameObject(), localNormal, localOrigin, *sliceOptions, sliceTemplate,
                      root.transform());

    engine::Destroy(&sliceTemplate);
    gameObject().SetActive(false);
    callbackOptions->onCompleted.Invoke();
}

engine::GameObject& Slice::CreateSliceTemplate() {
    engine::GameObject& sliceTemplate =
        FragmentTemplate::Create(gameObject(), "Slice", sliceOptions->insideMaterial);
    FragmentTemplate::AddCollider(sliceTemplate, gameObject());
    FragmentTemplate::AddBody(sliceTemplate, gameObject(), true);
    // With maxResliceCount 1, the source (count 0) gives its pieces a Slice with count 1; their
    // pieces get none.
    if (sliceOptions->enableReslicing && currentSliceCount < sliceOptions->maxResliceCount) {
        auto* again = sliceTemplate.AddComponent<Slice>();
        again->sliceOptions = sliceOptions;
        again->callbackOptions = callbackOptions;
        again->currentSliceCount = currentSliceCount + 1;
        again->fragmentRoot = fragmentRoot;
    }
    return sliceTemplate;
}

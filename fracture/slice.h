#pragma once
// Slice: cuts its object in two by a world-space plane (PlaneSlicer, or code),
// optionally again for its pieces, up to a limit. The pieces live under a root
// object beside the source ("<name>Slices"); the source is deactivated.

#include <memory>

#include "fracture/callback_options.h"
#include "fracture/slice_options.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

class Slice : public engine::Component {
public:
    std::shared_ptr<SliceOptions> sliceOptions = std::make_shared<SliceOptions>();
    std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
    /// Cuts this object's line went through before it (0 for an authored object).
    int currentSliceCount = 0;
    /// Parent of the pieces; made at the first cut, shared with later cuts.
    engine::Ref<engine::GameObject> fragmentRoot;

    /// Cuts the object by the plane (world space); nothing without a mesh.
    void ComputeSlice(const engine::Vector3& sliceNormalWorld,
                      const engine::Vector3& sliceOriginWorld);

private:
    engine::GameObject& CreateSliceTemplate();
};

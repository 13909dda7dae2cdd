#pragma once
// SliceOptions: how a Slice cuts its object and whether the pieces can be cut again.

#include "fracture/shared_record.h"
#include "platform/content/resource_field.h"
#include "platform/math.h"
#include "platform/render/material.h"

struct SliceOptions {
    bool enableReslicing = false;
    /// Cuts after the first (the authoring tool offers 1 to 100).
    int maxResliceCount = 1;
    /// Split the two halves into their connected parts.
    bool detectFloatingFragments = false;
    /// Material of the cap faces; null draws them with the source's material.
    engine::MaterialPtr insideMaterial;
    engine::Vector2 textureScale{1.0f, 1.0f};
    engine::Vector2 textureOffset{0.0f, 0.0f};
    /// Kept for content; no operation reads it.
    bool invokeCallbacks = false;
};

RIDGEFIRE_STRUCT(SliceOptions, RF_FIELD(enableReslicing), RF_FIELD(maxResliceCount),
                 RF_FIELD(detectFloatingFragments), RF_FIELD(insideMaterial),
                 RF_FIELD(textureScale), RF_FIELD(textureOffset), RF_FIELD(invokeCallbacks));
FRACTURE_SHARED_RECORD(SliceOptions);

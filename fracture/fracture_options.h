#pragma once
// FractureOptions: how an object is broken (the count and directions of the
// cuts, the cap faces, how the fragments are held). Shared by reference.

#include "fracture/geometry/fracture_cutter.h"
#include "fracture/shared_record.h"
#include "platform/content/resource_field.h"
#include "platform/math.h"
#include "platform/render/material.h"

struct FractureOptions {
    /// Pieces to reach (the authoring tool offers 1 to 1024).
    int fragmentCount = 10;
    /// Fracture breaks the object when the scene starts.
    bool computeOnStart = true;
    /// Fracture's fragments are held kinematic by a FragmentItem until hit.
    bool activeOnlyFragment = true;
    /// Fracture builds cap faces.
    bool isConvex = true;
    /// Copied into each FragmentItem.
    bool unFreezeAll = false;
    /// Mass of the Fracture template's body (1 to 1024).
    int fragmentMass = 1;
    /// Which components of the cut normals are random; the others are 0.
    bool xAxis = true;
    bool yAxis = true;
    bool zAxis = true;
    /// Split pieces into their connected parts.
    bool detectFloatingFragments = false;
    /// Fracture cuts one plane per frame.
    bool asynchronous = false;
    /// Material of the cap faces (the second material slot); null draws them
    /// with the source's material.
    engine::MaterialPtr insideMaterial;
    engine::Vector2 textureScale{1.0f, 1.0f};
    engine::Vector2 textureOffset{0.0f, 0.0f};

    /// What the cutting loop reads of these options.
    FractureCutOptions CutOptions() const;
};

RIDGEFIRE_STRUCT(FractureOptions, RF_FIELD(fragmentCount), RF_FIELD(computeOnStart),
                 RF_FIELD(activeOnlyFragment), RF_FIELD(isConvex), RF_FIELD(unFreezeAll),
                 RF_FIELD(fragmentMass), RF_FIELD(xAxis), RF_FIELD(yAxis), RF_FIELD(zAxis),
                 RF_FIELD(detectFloatingFragments), RF_FIELD(asynchronous),
                 RF_FIELD(insideMaterial), RF_FIELD(textureScale), RF_FIELD(textureOffset));
FRACTURE_SHARED_RECORD(FractureOptions);

#pragma once
// RefractureOptions: whether the fragments of a Fracture can break again.

#include "fracture/shared_record.h"

struct RefractureOptions {
    bool enableRefracturing = false;
    /// Breaks after the first (the authoring tool offers 1 to 3).
    int maxRefractureCount = 1;
    /// Fragments that break again raise the completion callback too.
    bool invokeCallbacks = false;
};

RIDGEFIRE_STRUCT(RefractureOptions, RF_FIELD(enableRefracturing), RF_FIELD(maxRefractureCount),
                 RF_FIELD(invokeCallbacks));
FRACTURE_SHARED_RECORD(RefractureOptions);

#pragma once
// PrefractureOptions: how the authoring tool's pre-broken fragments are held.
// The two save settings are handed to the fragmenter, which does not act on
// them (the authoring tool stores fragments with the scene instead).

#include <string>

#include "fracture/shared_record.h"

struct PrefractureOptions {
    /// Copied into each UnfreezeFragment: releasing one fragment releases the group.
    bool unfreezeAll = true;
    bool saveFragmentsToDisk = false;
    std::string saveLocation;
    /// The stored building collapses by support (FragmentSupport): held pieces
    /// that nothing holds up any more fall. Off, only what frees a piece moves it.
    bool collapseBySupport = true;
};

RIDGEFIRE_STRUCT(PrefractureOptions, RF_FIELD(unfreezeAll), RF_FIELD(saveFragmentsToDisk),
                 RF_FIELD(saveLocation), RF_FIELD(collapseBySupport));
FRACTURE_SHARED_RECORD(PrefractureOptions);

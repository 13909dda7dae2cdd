#pragma once
// CallbackOptions: the events a fracture component raises. Listeners are added
// by code; the record is shared, so fragments that break again raise the
// listeners of the component they came from.

#include "fracture/fracture_event.h"
#include "fracture/shared_record.h"
#include "platform/math.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

struct CallbackOptions {
    /// The instigating collider (null for none), the object broken, the world point.
    FractureEvent<engine::Collider*, engine::GameObject*, engine::Vector3> onFracture;
    /// Raised once the fragments exist.
    FractureEvent<> onCompleted;

    void CallOnFracture(engine::Collider* instigator, engine::GameObject* fracturedObject,
                        const engine::Vector3& point) const;
};

RIDGEFIRE_STRUCT(CallbackOptions, RF_FIELD(onFracture), RF_FIELD(onCompleted));
FRACTURE_SHARED_RECORD(CallbackOptions);

/*
 * Passes a break's details to the onFracture listeners in one call.
 */
#include "fracture/callback_options.h"

void CallbackOptions::CallOnFracture(engine::Collider* instigator,
                                     engine::GameObject* fracturedObject,
                                     const engine::Vector3& point) const {
    onFracture.Invoke(instigator, fracturedObject, point);
}

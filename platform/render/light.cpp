/*
 * Keeps enabled lights in one shared list and takes its front entry as the sun.
 */
#include "platform/render/light.h"

#include "platform/game_object.h"
#include "platform/reflection.h"

namespace engine {
namespace {

// Built on the first call, so it does not depend on the initialisation order of other static
// objects.
ActiveList<Light>& List() {
    static ActiveList<Light> list;
    return list;
}

}  // namespace

RIDGEFIRE_COMPONENT(Light, RF_FIELD(color), RF_FIELD(intensity), RF_FIELD(shadows),
                    RF_FIELD(shadowStrength), RF_FIELD(shadowDistance));

void Light::OnEnable() {
    List().Add(this, _activeSlot);
}
void Light::OnDisable() {
    List().Remove(_activeSlot);
}

Vector3 Light::Direction() const {
    return transform().Forward();
}

Light* Light::Sun() {
    const auto& lights = List().Items();
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace engine

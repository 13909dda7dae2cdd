#pragma once
// Light: the directional sun. Its light travels along the object's forward
// axis. The first enabled light of the scene lights it and, with shadows on,
// casts the shadow map.

#include <cstddef>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/active_list.h"

namespace engine {

class Light : public Component {
public:
    Color color = Colors::FromBytes(255, 244, 222);
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.7f;   // 0: no darkening, 1: only ambient light in shadow
    float shadowDistance = 90.0f;  // world units from the camera that receive shadows

    void OnEnable() override;
    void OnDisable() override;

    /// The direction the light travels (unit; the object's forward).
    Vector3 Direction() const;
    /// The first enabled light, or null.
    static Light* Sun();

private:
    size_t _activeSlot = ActiveList<Light>::kNotListed;
};

}  // namespace engine

#pragma once
// RenderSettings: the mood of a scene — the sky gradient behind everything,
// the hemisphere ambient light (sky colour from above, ground colour from
// below) and the distance fog. One per scene; without one the defaults below
// (a clear day) apply.

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color skyTopColor = Colors::FromBytes(74, 142, 222);
    Color skyHorizonColor = Colors::FromBytes(196, 224, 244);
    Color skyGroundColor = Colors::FromBytes(160, 182, 190);  // below the horizon
    float sunGlow = 0.35f;  // brightness of the halo around the sun in the sky (0: none)

    Color ambientSkyColor = Colors::FromBytes(150, 176, 214);
    Color ambientGroundColor = Colors::FromBytes(120, 106, 92);
    float ambientIntensity = 1.0f;

    bool fog = true;
    Color fogColor = Colors::FromBytes(196, 224, 244);
    float fogStart = 60.0f;  // world units from the camera
    float fogEnd = 400.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// The enabled settings of the live scene, else the defaults.
    static const RenderSettings& Current();
};

}  // namespace engine

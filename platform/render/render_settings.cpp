/*
 * Registers the authored fields of RenderSettings and tracks the enabled instances in a list:
 * OnEnable appends, OnDisable removes, and Current() reads the front, so with two enabled the one
 * enabled first applies until it is disabled.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <vector>

#include "platform/reflection.h"

namespace engine {
namespace {

std::vector<const RenderSettings*>& EnabledSettings() {
    static std::vector<const RenderSettings*> enabled;
    return enabled;
}

}  // namespace

RIDGEFIRE_COMPONENT(RenderSettings, RF_FIELD(skyTopColor), RF_FIELD(skyHorizonColor),
                    RF_FIELD(skyGroundColor), RF_FIELD(sunGlow), RF_FIELD(ambientSkyColor),
                    RF_FIELD(ambientGroundColor), RF_FIELD(ambientIntensity), RF_FIELD(fog),
                    RF_FIELD(fogColor), RF_FIELD(fogStart), RF_FIELD(fogEnd));

void RenderSettings::OnEnable() {
    EnabledSettings().push_back(this);
}
void RenderSettings::OnDisable() {
    std::erase(EnabledSettings(), this);
}

const RenderSettings& RenderSettings::Current() {
    // Returned while nothing is enabled, so callers have settings to read in either case.
    static const RenderSettings defaults;
    return EnabledSettings().empty() ? defaults : *EnabledSettings().front();
}

}  // namespace engine

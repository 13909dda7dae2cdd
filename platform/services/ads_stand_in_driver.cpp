/*
 * Feeds AdsStandIn::Tick the game clock, not real time, on each Update.
 */
#include "platform/services/ads_stand_in_driver.h"

#include "platform/services/ads_stand_in.h"
#include "platform/time.h"

namespace engine {

void AdsStandInDriver::Update() {
    AdsStandIn::Tick(Time::timeAsDouble());
}

}  // namespace engine

#pragma once
// Delivers the ads stand-in's events once per frame. Created by the stand-in
// in the live scene when it has work on the way; one per scene.

#include "platform/component.h"

namespace engine {

class AdsStandInDriver final : public Component {
public:
    void Update() override;
};

}  // namespace engine

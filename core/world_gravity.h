#pragma once
// WorldGravity: gives the physics world the game's gravity when its scene
// wakes. The loading flow sets it before any level; a scene opened on its own
// (the Demolition scene, `--scene Demolition`) carries one so that its pieces
// fall as they do in the levels.

#include "platform/component.h"

class WorldGravity : public engine::Component {
public:
    void Awake() override;
};

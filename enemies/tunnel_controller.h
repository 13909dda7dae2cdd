#pragma once
// TunnelController: a tunnel's trigger volume. War vehicles inside it cannot
// be damaged: entering switches their destructible's damage off, leaving
// switches it on again.

#include "platform/component.h"

class TunnelController : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

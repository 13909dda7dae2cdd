#pragma once
// Drives a level scene through the moments the interface is reviewed in —
// Play pressed, a shot fired, the fever gauge filled, a hit taken, the level
// won or lost, the advertisement closed — at set times after the first frame, so that offscreen
// screenshots of the Screens* review scenes show each screen in its real
// state. Times below 0 leave that moment out. Not used by the levels.

#include <cstdint>

#include "platform/component.h"

class ScreenPreviewDriver : public engine::Component {
public:
    /// Stored as the player's money at creation (below 0: left as stored).
    int32_t money = -1;
    /// Seconds after the first frame at which each moment happens.
    float playAt = -1.0f;
    float fireAt = -1.0f;
    float feverAt = -1.0f;
    /// Kills added to the fever gauge at feverAt.
    int32_t feverKills = 5;
    float damageAt = -1.0f;
    /// Damage taken at damageAt.
    int32_t damage = 30;
    float winAt = -1.0f;
    float loseAt = -1.0f;
    /// The house advertisement on screen is closed, as its close button would.
    float closeAdAt = -1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// True once, on the first frame at or after `at`.
    bool Due(float at, bool& done) const;

    float _startTime = 0.0f;
    bool _played = false, _fired = false, _fever = false, _damaged = false, _won = false,
         _lost = false, _adClosed = false;
};

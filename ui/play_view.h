#pragma once
// PlayView: the part of the screen the in-game display leaves clear for the
// world, as fractions of the screen: a little room at the sides, the counters,
// the spot strip and the health bar at the top, the gun and the fire button at
// the bottom. A target a player is to see lies inside it. The level checks of
// the aiming view and the autoplay that plays by sight use it.

struct PlayView {
    float side = 0.04f;
    float top = 0.18f;
    float bottom = 0.25f;

    /// A viewport point (x, y in 0–1 from the bottom-left) inside the clear part.
    bool Contains(float x, float y) const {
        return x >= side && x <= 1.0f - side && y >= bottom && y <= 1.0f - top;
    }
};

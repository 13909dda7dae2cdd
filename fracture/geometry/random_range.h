#pragma once
// The random source of the cutting loop: a uniform float in [min, max]. The game
// passes the engine's shared generator; tools and tests pass a SeededRandom.

#include <functional>

using RandomRange = std::function<float(float min, float max)>;

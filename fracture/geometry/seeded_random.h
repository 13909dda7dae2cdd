#pragma once
// A tiny deterministic generator for the authoring tool, tests and benchmarks,
// so that a seed names one fracture on every machine (the standard library's
// distributions differ between implementations).

#include <cstdint>

#include "fracture/geometry/random_range.h"

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : _state(seed) {}

    /// Uniform in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform 64-bit value (splitmix64).
    uint64_t Next();

    /// A RandomRange that draws from this generator; the generator must outlive it.
    RandomRange AsRandomRange() {
        return [this](float min, float max) { return Range(min, max); };
    }

private:
    uint64_t _state;
};

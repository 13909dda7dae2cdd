#include "fracture/geometry/seeded_random.h"

uint64_t SeededRandom::Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float SeededRandom::Range(float min, float max) {
    // 24 random bits over 2^24 - 1 steps: both ends are reachable and every
    // value is exact in a float.
    const float unit = float(Next() >> 40) / float((1u << 24) - 1u);
    return min + (max - min) * unit;
}

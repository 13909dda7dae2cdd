/*
 * A small permuted generator advances a 64-bit state and derives each number from the state before
 * the step; the static functions forward to one function-local instance, so their callers share a
 * single sequence.
 */
#include "platform/random.h"

namespace engine {

// The increment is forced odd, which the full period needs. Seed 5 gives 11, so the state goes 0,
// 11, 16, then through one more step.
Random::Generator::Generator(uint64_t seed) : _increment((seed << 1u) | 1u) {
    NextUInt();
    _state += seed;
    NextUInt();
}

uint32_t Random::Generator::NextUInt() {
    const uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    const uint32_t xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const uint32_t rotation = uint32_t(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

float Random::Generator::Range(float a, float b) {
    // 24 random bits map onto [0, 1] with both ends reachable.
    const float unit = float(NextUInt() >> 8) / float((1u << 24) - 1u);
    return a + (b - a) * unit;
}

int Random::Generator::Range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow int.
    const uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    return int(int64_t(a) + int64_t(NextUInt() % span));
}

Random::Generator& Random::Shared() {
    static Generator generator;
    return generator;
}

void Random::InitState(uint64_t seed) { Shared() = Generator(seed); }
float Random::Range(float a, float b) { return Shared().Range(a, b); }
int Random::Range(int a, int b) { return Shared().Range(a, b); }
float Random::Value() { return Shared().Range(0.0f, 1.0f); }
uint32_t Random::NextUInt() { return Shared().NextUInt(); }

}  // namespace engine

#pragma once
// The engine's one seedable random source (PCG32), shared by all game code so
// that a run is repeatable from its --seed.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint64_t seed);
    /// Uniform float in [a, b], both ends included.
    static float Range(float a, float b);
    /// Uniform integer in [a, b): b excluded; a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in [0, 1].
    static float Value();
    static uint32_t NextUInt();

    /// A generator of the same kind for code that must not disturb the shared
    /// sequence (tools, tests).
    class Generator {
    public:
        explicit Generator(uint64_t seed = 0x853c49e6748fea9bULL);
        uint32_t NextUInt();
        float Range(float a, float b);
        int Range(int a, int b);

    private:
        uint64_t _state = 0;
        uint64_t _increment = 0;
    };

private:
    static Generator& Shared();
};

}  // namespace engine

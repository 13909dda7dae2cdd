/*
 * Builds an identifier from two 64-bit draws of one generator, which is seeded on the first call
 * and kept for later ones.
 */
#include "fracture/guid.h"

#include <cstdint>
#include <random>

namespace Guid {

std::string NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    uint64_t high = generator();
    uint64_t low = generator();
    high = (high & ~0xF000ull) | 0x4000ull;                // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    // Emits the lowest `digits` hex digits, highest first, so a caller only shifts its group down;
    // higher bits drop out.
    auto put = [&](uint64_t bits, int digits) {
        for (int d = digits - 1; d >= 0; --d) text.push_back(DIGITS[(bits >> (4 * d)) & 0xF]);
    };
    put(high >> 32, 8);
    text.push_back('-');
    put(high >> 16, 4);
    text.push_back('-');
    put(high, 4);
    text.push_back('-');
    put(low >> 48, 4);
    text.push_back('-');
    put(low, 12);
    return text;
}

}  // namespace Guid

#pragma once

#include <cstdint>

namespace talon {

/// A number in 0..1 that depends only on its arguments, well mixed: the land's noise, where
/// decorations go and how particles fly are all drawn from it, so the same seed always gives the
/// same world and the same moment of an effect always looks the same.
inline float unitHash(std::uint32_t seed, int a, int b, int c = 0) {
    std::uint32_t h = seed * 0x27D4EB2Fu ^ static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ static_cast<std::uint32_t>(b) * 0x85EBCA77u ^
        static_cast<std::uint32_t>(c) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

}  // namespace talon

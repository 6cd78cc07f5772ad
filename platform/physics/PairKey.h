#pragma once

// A pair of body slots packed into one sortable number; for the physics sources only.

#include <algorithm>
#include <cstdint>

namespace talon {

/// Key of the ordered pair (first, second).
inline std::uint64_t pairKey(std::uint32_t first, std::uint32_t second) { return (std::uint64_t{first} << 32) | second; }

/// Key of the unordered pair {a, b}: the lower index goes first.
inline std::uint64_t unorderedPairKey(std::uint32_t a, std::uint32_t b) { return pairKey(std::min(a, b), std::max(a, b)); }

inline std::uint32_t pairFirst(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
inline std::uint32_t pairSecond(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

inline bool pairHas(std::uint64_t key, std::uint32_t index) { return pairFirst(key) == index || pairSecond(key) == index; }

}  // namespace talon

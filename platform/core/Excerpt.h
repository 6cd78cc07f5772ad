#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace talon {

/// Bytes of a value that error and log messages echo at most: enough to recognise it, never
/// megabytes of a hostile file.
inline constexpr std::size_t kExcerptBytes = 64;
/// Bytes of an address (a link, a URL) that messages echo at most: real ones are longer than
/// other values, and a downloaded document may hold links of kilobytes.
inline constexpr std::size_t kExcerptAddressBytes = 256;

/// `text` cut to its first `maxBytes` bytes, control characters shown as \xNN, with the whole
/// size added when it was cut ("aaaa… (10485760 bytes)").
std::string excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

/// A JSON value as compact text, cut like excerpt(). Renders only as much as it shows, without
/// recursion, so a huge or deeply nested value costs no more than its excerpt.
std::string excerptOf(const nlohmann::json& value, std::size_t maxBytes = kExcerptBytes);

}  // namespace talon

#pragma once

#include "platform/core/JsonFwd.h"

#include <cstddef>
#include <optional>
#include <string>

namespace talon {

/// The spare capacity parseValidJson needs behind the text (it adds what is missing).
inline constexpr std::size_t kJsonReadPadding = 64;

/// JSON text read fast (simdjson), into the value `Json::parse` makes of it: the same values and
/// number kinds (an integer without a minus sign unsigned, one with a decimal point or exponent a
/// float). Nothing when the text is refused or nests arrays and objects deeper than `maxDepth`:
/// bad text, but also integers past 64 bits, which `Json::parse` reads as floats. The caller
/// reads such text again the slow way, which gives the verdict and the message of today. Adds
/// the padding the reader needs to `text`'s capacity.
std::optional<Json> parseValidJson(std::string& text, std::size_t maxDepth);

}  // namespace talon

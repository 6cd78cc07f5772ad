#pragma once

#include <optional>
#include <string_view>

namespace talon {

/// A decimal integer read from configuration text: an optional sign and digits, with blanks
/// around allowed (" 30", "29 "). Nothing when the text is anything else or out of range.
std::optional<int> parseDecimalInt(std::string_view text);

}  // namespace talon

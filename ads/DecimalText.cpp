/*
 * Trims the text, then accepts it only if `std::from_chars` uses every remaining character, so
 * "30x" gives nothing.
 */
#include "ads/DecimalText.h"

#include <charconv>

namespace talon {

std::optional<int> parseDecimalInt(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // `std::from_chars` takes a minus but no plus: "+5" becomes "5", while "+" and "+-5" are
    // refused.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace talon

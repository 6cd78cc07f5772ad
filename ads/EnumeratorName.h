#pragma once

#include <span>
#include <string>
#include <string_view>

namespace talon {

/// One declared enumerator of an ad enumeration: its exact name (the word the configuration uses)
/// and its value.
struct EnumeratorName {
    std::string_view name;
    int value;
};

/// The text of `value`: the name of the enumerator declared with it, or, when none carries it, the
/// value in decimal ("7").
std::string enumeratorText(std::span<const EnumeratorName> declared, int value);

}  // namespace talon

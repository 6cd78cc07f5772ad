/*
 * Searches in declared order, so if two names share a value the first is returned.
 */
#include "ads/EnumeratorName.h"

namespace talon {

std::string enumeratorText(std::span<const EnumeratorName> declared, int value) {
    for (const EnumeratorName& e : declared)
        if (e.value == value) return std::string(e.name);
    return std::to_string(value);
}

}  // namespace talon

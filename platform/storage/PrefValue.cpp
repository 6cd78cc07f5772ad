/*
 * Derives a value's kind from its position in the variant, so the cases must follow the order of
 * PrefValue's alternatives, and names kinds for storage.
 */
#include "platform/storage/PrefValue.h"

namespace talon {

PrefKind kindOf(const PrefValue& value) {
    switch (value.index()) {
        case 0: return PrefKind::Int;
        case 1: return PrefKind::Float;
        default: return PrefKind::String;
    }
}

std::string_view kindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int: return "int";
        case PrefKind::Float: return "float";
        case PrefKind::String: return "string";
    }
    return "?";
}

}  // namespace talon

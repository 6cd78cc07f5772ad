#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace talon {

/// The kind of a stored preference; a key holds exactly one kind at a time.
enum class PrefKind { Int, Float, String };

/// A preference value; its alternative is its kind.
using PrefValue = std::variant<int, float, std::string>;

/// The kind of a value.
PrefKind kindOf(const PrefValue& value);

/// "int", "float" or "string", as written in traces and in the database.
std::string_view kindName(PrefKind kind);

/// One stored preference, as listed by `PreferencesStore::entries()`.
struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Int;
    PrefValue value;
};

/// A change of the store as seen by its observer: a write of `key` (new key, other value or other
/// kind), or, when `cleared` is set, a delete-all (key empty).
struct PrefChange {
    std::string key;
    PrefKind kind = PrefKind::Int;
    PrefValue value;
    bool cleared = false;
};

}  // namespace talon

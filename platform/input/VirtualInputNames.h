#pragma once

#include <string>
#include <string_view>

namespace talon {

/// The names the touch-input package knows: the virtual keys and buttons a scripted press may
/// name, and the virtual axes. The package itself reads any name (one never pressed reads as
/// up); this list is what lets a script's misspelt "Jmup" be refused instead of pressing a key
/// nothing reads.
///
/// Keys and buttons: the letters "A" to "Z", the digits "0" to "9", "Space", "Escape",
/// "Return", "Tab", "Backspace", the arrows ("UpArrow", ...), "LeftShift", "RightShift",
/// "LeftControl", "RightControl", the pointer buttons "Mouse0" to "Mouse6", and the buttons
/// "Fire1", "Fire2", "Fire3", "Jump", "Submit" and "Cancel". Axes: "Horizontal", "Vertical",
/// "Mouse X", "Mouse Y" and "Mouse ScrollWheel".
namespace VirtualInputNames {

bool isKey(std::string_view name);
bool isAxis(std::string_view name);

/// The known key (or axis) name that `name` most likely misspells, or empty when none is close:
/// one letter changed, added, dropped or two swapped, ignoring case.
std::string closestKey(std::string_view name);
std::string closestAxis(std::string_view name);

}  // namespace VirtualInputNames
}  // namespace talon

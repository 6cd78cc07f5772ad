// Whether a window could open here, answered from the environment alone, so that a program
// without the window's libraries can ask it too.
#pragma once

#include <cstdlib>
#include <string>

namespace talon {

/// Why no window can open here ("no display: DISPLAY and WAYLAND_DISPLAY are unset"), or empty
/// when one may.
inline std::string displayMissing() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return "no display: DISPLAY and WAYLAND_DISPLAY are unset";
    return {};
}

}  // namespace talon

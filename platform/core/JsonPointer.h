#pragma once

#include <string>
#include <string_view>

namespace talon {

/// Escapes a key for use inside a JSON pointer ("~" as "~0", "/" as "~1"). Header-only, so the
/// pure libraries that report places in their own files can use it without the engine.
inline std::string pointerKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace talon

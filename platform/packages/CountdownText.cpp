/*
 * Formats seconds as clock text: 3725 gives "1:02:05" and 125 gives "02:05".
 */
#include "platform/packages/CountdownText.h"

#include <algorithm>
#include <cstdio>

namespace talon {

std::string countdownText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    // The largest input has 16 hour digits, needing 23 bytes with the terminator.
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
    return text;
}

}  // namespace talon

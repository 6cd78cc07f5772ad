#pragma once

#include <cstdint>
#include <string>

namespace talon {

/// A wait as a countdown label shows it: "MM:SS" under an hour, "H:MM:SS" from an hour on
/// (hours without a bound); a negative wait reads "00:00".
std::string countdownText(std::int64_t seconds);

}  // namespace talon

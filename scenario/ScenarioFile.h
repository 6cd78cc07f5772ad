#pragma once

#include "platform/core/JsonFwd.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace talon {

/// Bytes a scenario file may hold: a day of recorded play at 60 frames per second with a step
/// every frame fits well; its parsed form takes about 25 times as much memory.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20;

/// Parses a scenario's JSON text strictly: nesting bounded as for content, and a key given twice
/// in one object refused with its JSON pointer (the JSON library would keep the last one and
/// drop the other silently). Errors are ContentError naming `shownAs`.
Json parseScenarioText(std::string_view text, const std::string& shownAs);

/// Reads and parses a scenario file of at most kMaxScenarioBytes; a larger file is refused
/// before it is read whole.
Json readScenarioFile(const std::string& path);

}  // namespace talon

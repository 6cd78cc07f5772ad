#pragma once

#include <nlohmann/json_fwd.hpp>

namespace talon {

/// A JSON value (content, settings, scenario steps, trace records). Headers name it through this
/// declaration only; a source that reads or writes one includes "platform/core/Json.h".
using Json = nlohmann::json;

}  // namespace talon

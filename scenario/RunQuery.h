#pragma once

#include "platform/core/JsonFwd.h"

#include <string>

namespace talon {

class Runtime;

/// The value of one `inspect` or `expect` query in the running game: "coins", "scene",
/// "timescale", "pref:KIND:KEY", "PATH:active|tag|position" or "PATH#Type.member". Null for an
/// object, component or preference that is not there; std::runtime_error for a query that is
/// not one of these or names a member the type does not register.
Json runQuery(Runtime& runtime, const std::string& query);

}  // namespace talon

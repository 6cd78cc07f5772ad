#pragma once

// The JSON library itself, for the sources that really read or write JSON. Headers include
// "platform/core/JsonFwd.h" instead, so code that only declares or passes values does not parse
// the library (scripts/check-headers keeps it that way for game code).
#include "platform/core/JsonFwd.h"

#include <nlohmann/json.hpp>

#include <string>

namespace talon {

template <class T, class Enable>
struct FieldCodec;

/// How an error message names a value's kind: "a whole number", "a text", "null".
std::string jsonTypeName(const Json& j);

/// A field value as JSON, the form content and scenario `inspect` use (FieldCodec.h).
template <class M>
Json toJson(const M& value) {
    Json out;
    FieldCodec<M, void>::write(value, out);
    return out;
}

}  // namespace talon

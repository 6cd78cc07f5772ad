#pragma once

#include "platform/core/FieldCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace talon {

/// A list of texts that may be absent reads and writes as an array of texts or null.
template <>
struct FieldCodec<std::optional<std::vector<std::string>>> {
    static void read(std::optional<std::vector<std::string>>& out, const Json& j, ReadContext& ctx);
    static void write(const std::optional<std::vector<std::string>>& v, Json& out);
    static void copy(std::optional<std::vector<std::string>>& dst, const std::optional<std::vector<std::string>>& src, const CopyRemap&) {
        dst = src;
    }
};

}  // namespace talon

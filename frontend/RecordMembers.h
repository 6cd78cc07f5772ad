#pragma once

#include "platform/core/FieldCodec.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace talon::frontend {

/// Throws FieldError unless `j` is an object whose keys are all among `known`.
void expectRecord(const Json& j, std::initializer_list<std::string_view> known, std::string_view recordName);

/// Reads member `key` of a record into `out` when present; errors carry "/key".
template <class T>
void readMember(T& out, const Json& j, std::string_view key, ReadContext& ctx) {
    auto it = j.find(std::string(key));
    if (it == j.end()) return;
    try {
        FieldCodec<T>::read(out, *it, ctx);
    } catch (const FieldError& e) {
        throw FieldError(e.what(), "/" + std::string(key) + e.where);
    }
}

}  // namespace talon::frontend

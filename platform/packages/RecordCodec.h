#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Json.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace talon {

/// Helpers for the content form of plain records (a JSON object of named members), used by the
/// field codecs of record types. Errors carry the member's pointer ("/price") so the loader can
/// name the exact place.
namespace RecordCodec {

/// Throws FieldError unless `j` is an object whose keys are all among `known`.
void expectMembers(const Json& j, std::initializer_list<std::string_view> known, std::string_view recordName);

/// Reads member `key` into `out` when present; throws FieldError when `required` and absent.
template <class T>
void readMember(T& out, const Json& j, std::string_view key, ReadContext& ctx, bool required) {
    auto it = j.find(std::string(key));
    if (it == j.end()) {
        if (required) throw FieldError("missing member \"" + std::string(key) + "\"");
        return;
    }
    try {
        FieldCodec<T>::read(out, *it, ctx);
    } catch (const FieldError& e) {
        throw FieldError(e.what(), "/" + std::string(key) + e.where);
    }
}

}  // namespace RecordCodec

}  // namespace talon

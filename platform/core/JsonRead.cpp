#include "platform/core/JsonRead.h"

#include "platform/core/Json.h"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace talon {
namespace {

Json toJson(simdjson::dom::element element) {
    using Kind = simdjson::dom::element_type;
    switch (element.type()) {
        case Kind::OBJECT: {
            Json out = Json::object();
            auto& members = out.get_ref<Json::object_t&>();
            // Assigned, not inserted: of a repeated key the last value counts, as in Json::parse.
            for (const auto member : simdjson::dom::object(element))
                members.insert_or_assign(std::string(member.key), toJson(member.value));
            return out;
        }
        case Kind::ARRAY: {
            Json out = Json::array();
            auto& items = out.get_ref<Json::array_t&>();
            const simdjson::dom::array array(element);
            items.reserve(array.size());
            for (const auto item : array) items.push_back(toJson(item));
            return out;
        }
        case Kind::STRING: return Json(std::string(std::string_view(element)));
        // Json::parse keeps every integer without a minus sign unsigned.
        case Kind::INT64: {
            const auto value = std::int64_t(element);
            return value < 0 ? Json(value) : Json(static_cast<std::uint64_t>(value));
        }
        case Kind::UINT64: return Json(std::uint64_t(element));
        case Kind::DOUBLE: return Json(double(element));
        case Kind::BOOL: return Json(bool(element));
        case Kind::NULL_VALUE: return Json();
    }
    return Json();
}

}  // namespace

std::optional<Json> parseValidJson(std::string& text, std::size_t maxDepth) {
    const std::size_t size = text.size();
    static_assert(kJsonReadPadding >= simdjson::SIMDJSON_PADDING);
    text.reserve(size + kJsonReadPadding);
    // One parser a thread keeps its buffers from file to file, up to a size most content files
    // stay under. A larger text (a scene) gets a parser of its own for the read: its buffers are
    // about fifteen times the text, 3 MB for the level, which would otherwise stay for good.
    constexpr std::size_t kKeptCapacity = 64 * 1024;
    thread_local simdjson::dom::parser kept;
    simdjson::dom::parser once;
    simdjson::dom::parser& parser = size <= kKeptCapacity ? kept : once;
    if (parser.capacity() < size || parser.max_depth() != maxDepth)
        if (parser.allocate(size <= kKeptCapacity ? kKeptCapacity : size, maxDepth) != simdjson::SUCCESS) return std::nullopt;
    const auto document = parser.parse(text.data(), size, false);
    if (document.error() != simdjson::SUCCESS) return std::nullopt;
    return toJson(document.value_unsafe());
}

}  // namespace talon

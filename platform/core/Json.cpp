/*
 * Maps a JSON value's type tag to a phrase that fits into a message, with signed and unsigned
 * integers sharing one phrase and binary or discarded values falling to the default.
 */
#include "platform/core/Json.h"

namespace talon {

std::string jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "a whole number";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

}  // namespace talon

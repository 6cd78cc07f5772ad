#include "platform/core/FieldCodec.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

std::string referenceText(const SceneObject* object) { return object ? object->path() : std::string(); }

std::string referenceText(const Component* component) {
    if (!component) return {};
    return component->object().path() + "#" + component->typeName();
}

std::pair<std::string_view, std::string_view> splitReference(std::string_view reference) {
    auto hash = reference.rfind('#');
    if (hash == std::string_view::npos) return {reference, {}};
    return {reference.substr(0, hash), reference.substr(hash + 1)};
}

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

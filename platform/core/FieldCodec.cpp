/*
 * Converts field values between JSON and engine types: numbers, text, vectors, rotations, arrays
 * and references. Readers check the JSON type, and the range where a number has one, and throw
 * FieldError saying what was expected; errors inside arrays also carry the item's position.
 * References are stored as text and resolved through the ReadContext, so a target must be findable
 * when the field is read. The array and component helpers work on void pointers and callbacks,
 * which leaves the concrete type to the caller.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <utility>

namespace talon {

std::string referenceText(const SceneObject* object) { return object ? object->path() : std::string(); }

std::string referenceText(const Component* component) {
    if (!component) return {};
    return component->object().path() + "#" + component->typeName();
}

// Splits at the last '#', so "A#1#Lock" gives "A#1" and "Lock"; without a '#' the type is empty.
// Both parts are views into `reference`, which must outlive them.
std::pair<std::string_view, std::string_view> splitReference(std::string_view reference) {
    auto hash = reference.rfind('#');
    if (hash == std::string_view::npos) return {reference, {}};
    return {reference.substr(0, hash), reference.substr(hash + 1)};
}

namespace FieldJson {

namespace {

[[noreturn]] void outOfRange(const Json& j, const std::string& min, const std::string& max) {
    throw FieldError("expected a whole number from " + min + " to " + max + ", got " + j.dump());
}

// The test looks at how the number is stored, not at its value: 3.0 is a floating-point number and
// is refused.
void expectWholeNumber(const Json& j) {
    if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + jsonTypeName(j));
}

}  // namespace

std::int64_t readWholeNumber(const Json& j, std::int64_t min, std::int64_t max) {
    expectWholeNumber(j);
    if (j.is_number_unsigned()) {
        // Compared as unsigned before the conversion; a value above the signed 64-bit maximum
        // would otherwise turn negative and slip under `max`.
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) outOfRange(j, std::to_string(min), std::to_string(max));
        return static_cast<std::int64_t>(j.get<std::uint64_t>());
    }
    const auto value = j.get<std::int64_t>();
    if (value < min || value > max) outOfRange(j, std::to_string(min), std::to_string(max));
    return value;
}

std::uint64_t readUnsignedWholeNumber(const Json& j, std::uint64_t max) {
    expectWholeNumber(j);
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > max) outOfRange(j, "0", std::to_string(max));
        return j.get<std::uint64_t>();
    }
    const auto value = j.get<std::int64_t>();
    // The sign is tested before the cast, which would turn -1 into 18446744073709551615.
    if (value < 0 || static_cast<std::uint64_t>(value) > max) outOfRange(j, "0", std::to_string(max));
    return static_cast<std::uint64_t>(value);
}

double readNumber(const Json& j, double max) {
    if (!j.is_number()) throw FieldError("expected a number, got " + jsonTypeName(j));
    const double value = j.get<double>();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(std::abs(value) <= max)) throw FieldError("expected a number within the range of the field, got " + j.dump());
    return value;
}

std::int64_t readEnumValue(const Json& j) {
    if (!j.is_number_integer()) throw FieldError("expected the whole-number value of an enumeration, got " + jsonTypeName(j));
    return j.get<std::int64_t>();
}

// Fills `out` as it goes: with [1, "a", 3] the error names "/1" and out[0] is already 1. A caller
// that needs all or nothing reads into a temporary.
void readFloats(float* out, std::size_t n, const Json& j) {
    if (!j.is_array() || j.size() != n) throw FieldError("expected an array of " + std::to_string(n) + " numbers, got " + jsonTypeName(j));
    for (std::size_t i = 0; i < n; ++i) {
        const Json& item = j[i];
        if (!item.is_number()) throw FieldError("expected a number, got " + jsonTypeName(item), "/" + std::to_string(i));
        // Checked as a double, before narrowing: 1e300 is a valid double but does not fit a float.
        if (!(std::abs(item.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max())))
            throw FieldError("expected a number within the range of a float, got " + item.dump(), "/" + std::to_string(i));
        out[i] = item.get<float>();
    }
}

void writeWholeNumber(std::int64_t value, Json& out) { out = value; }
void writeUnsignedWholeNumber(std::uint64_t value, Json& out) { out = value; }
void writeNumber(double value, Json& out) { out = value; }

// `resize` and `readItem` must agree on the real type behind `items`. The container is resized
// before the first item is read, so a failing item leaves it at the new size with the earlier
// items filled.
void readArray(const Json& j, ReadContext& ctx, void* items, void (*resize)(void*, std::size_t),
               void (*readItem)(void*, std::size_t, const Json&, ReadContext&)) {
    if (!j.is_array()) throw FieldError("expected an array, got " + jsonTypeName(j));
    resize(items, j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            readItem(items, i, j[i], ctx);
        } catch (const FieldError& e) {
            // Puts this index in front of the inner position, so nested arrays build a full path:
            // an error at "/2" inside item 3 leaves as "/3/2".
            throw FieldError(e.what(), "/" + std::to_string(i) + e.where);
        }
    }
}

void writeArray(Json& out, const void* items, std::size_t n, void (*writeItem)(const void*, std::size_t, Json&)) {
    out = Json::array();
    for (std::size_t i = 0; i < n; ++i) {
        // A null placeholder is added first and then written in place; the reference from back()
        // is used before the next push_back can move the items.
        out.push_back(nullptr);
        writeItem(items, i, out.back());
    }
}

// `asTarget` returns null for a component that is not of the field's type. The result is the
// pointer it made, so the caller must cast it back to that same type.
void* readComponentReference(const Json& j, ReadContext& ctx, void* (*asTarget)(Component&)) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("expected a component reference \"PATH#Type\" or null, got " + jsonTypeName(j));
    const auto& text = j.get_ref<const std::string&>();
    auto [path, type] = splitReference(text);
    SceneObject* o = ctx.findObject(path);
    if (!o) throw FieldError("dangling reference: no object \"" + std::string(path) + "\"");
    void* target = nullptr;
    if (type.empty()) {
        // With no type in the text, the first component in the object's order that fits the field
        // is taken; "Room/Door#Lock" asks for a Lock by name instead.
        for (auto& c : o->components())
            if ((target = asTarget(*c))) break;
    } else if (Component* c = o->getComponentByTypeName(type)) {
        target = asTarget(*c);
    }
    // Reached when nothing fits as well as when the named component is absent or of the wrong
    // type.
    if (!target) throw FieldError("dangling reference: \"" + text + "\" has no component of the field's type");
    return target;
}

void writeReference(const Component* component, Json& out) { out = component ? Json(referenceText(component)) : Json(); }

// Null means no asset and gives an empty pointer; how an unknown name is handled is up to the
// context.
std::shared_ptr<void> readAsset(const Json& j, ReadContext& ctx, const char* kind) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError(std::string("expected the name of a ") + kind + " or null, got " + jsonTypeName(j));
    return ctx.findAsset(kind, j.get_ref<const std::string&>());
}

void writeAssetName(const std::string* name, Json& out) { out = name ? Json(*name) : Json(); }

}  // namespace FieldJson

void FieldCodec<bool>::read(bool& out, const Json& j, ReadContext&) {
    if (!j.is_boolean()) throw FieldError("expected a boolean, got " + jsonTypeName(j));
    out = j.get<bool>();
}

void FieldCodec<bool>::write(const bool& v, Json& out) { out = v; }

void FieldCodec<std::string>::read(std::string& out, const Json& j, ReadContext&) {
    if (!j.is_string()) throw FieldError("expected a text, got " + jsonTypeName(j));
    out = j.get<std::string>();
}

void FieldCodec<std::string>::write(const std::string& v, Json& out) { out = v; }

// Reads through the address of x, which relies on the vector's floats lying next to each other in
// declaration order.
void FieldCodec<Vec2>::read(Vec2& out, const Json& j, ReadContext&) { FieldJson::readFloats(&out.x, 2, j); }
void FieldCodec<Vec2>::write(const Vec2& v, Json& out) { out = Json::array({v.x, v.y}); }

void FieldCodec<Vec3>::read(Vec3& out, const Json& j, ReadContext&) { FieldJson::readFloats(&out.x, 3, j); }
void FieldCodec<Vec3>::write(const Vec3& v, Json& out) { out = Json::array({v.x, v.y, v.z}); }

void FieldCodec<Quat>::read(Quat& out, const Json& j, ReadContext&) {
    // Content holds a rotation as three Euler angles. They are read into a temporary, so bad input
    // leaves `out` unchanged.
    Vec3 e;
    FieldJson::readFloats(&e.x, 3, j);
    out = fromEuler(e);
}

void FieldCodec<Quat>::write(const Quat& v, Json& out) {
    // Different angles can describe the same rotation, so the ones written may differ from the
    // ones read.
    Vec3 e = toEuler(v);
    out = Json::array({e.x, e.y, e.z});
}

void FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& out, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) throw FieldError("expected an object path or null, got " + jsonTypeName(j));
    const auto& text = j.get_ref<const std::string&>();
    // The whole text is the path; unlike in a component reference, a '#' is not split off.
    SceneObject* o = ctx.findObject(text);
    if (!o) throw FieldError("dangling reference: no object \"" + text + "\"");
    out = o;
}

// A reference whose object is gone tests false and is written as null, the form read() turns back
// into an empty reference.
void FieldCodec<Ref<SceneObject>>::write(const Ref<SceneObject>& v, Json& out) { out = v ? Json(referenceText(v.get())) : Json(); }

}  // namespace talon

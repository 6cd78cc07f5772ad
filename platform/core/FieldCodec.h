#pragma once

#include "platform/core/CopyRemap.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace talon {

/// A field value that does not fit its field. `where` is a JSON pointer suffix inside the value
/// ("/2" for the third list item), which the loader appends to the field's own pointer.
struct FieldError : std::runtime_error {
    FieldError(const std::string& message, std::string at = {}) : std::runtime_error(message), where(std::move(at)) {}
    std::string where;
};

/// Resolves references while fields are bound from content: object paths ("Canvas/Panel",
/// "template:Deer") and named assets ("sprite", "clip", "animator", ...).
class ReadContext {
public:
    virtual ~ReadContext() = default;
    /// The object a reference text names, or nullptr when nothing has that path.
    virtual SceneObject* findObject(std::string_view reference) = 0;
    /// A named asset of a kind; throws FieldError when there is none.
    virtual std::shared_ptr<void> findAsset(std::string_view kind, std::string_view name) = 0;
};

/// The reference text of an object or component: its path, "#Type" for a component.
std::string referenceText(const SceneObject* object);
std::string referenceText(const Component* component);

/// Splits "PATH#Type" into its parts.
std::pair<std::string_view, std::string_view> splitReference(std::string_view reference);

/// Names an asset kind for `std::shared_ptr<T>` fields; specialise next to the asset type.
template <class T>
struct AssetKind;

/// How a field type reads from content, writes for inspection and copies with its object:
///
///     static void read(T& out, const Json& j, ReadContext& ctx);  // throws FieldError
///     static void write(const T& value, Json& out);
///     static void copy(T& dst, const T& src, const CopyRemap& remap);
///
/// The JSON itself is only touched in sources (FieldCodec.cpp for the kinds below, the value
/// type's own .cpp for records), so a header that declares a codec, and code that registers
/// fields, never parses the JSON library.
template <class T, class Enable = void>
struct FieldCodec;

/// The JSON work of the codecs below, done once in FieldCodec.cpp for every field type.
namespace FieldJson {
/// A whole number within [min, max]; the error names the range.
std::int64_t readWholeNumber(const Json& j, std::int64_t min, std::int64_t max);
std::uint64_t readUnsignedWholeNumber(const Json& j, std::uint64_t max);
/// A number whose magnitude is at most `max`.
double readNumber(const Json& j, double max);
/// The integer value of an enumeration (not range-checked: content names its values).
std::int64_t readEnumValue(const Json& j);
/// An array of exactly `n` numbers within the range of a float, into `out[0..n)`.
void readFloats(float* out, std::size_t n, const Json& j);
void writeWholeNumber(std::int64_t value, Json& out);
void writeUnsignedWholeNumber(std::uint64_t value, Json& out);
void writeNumber(double value, Json& out);

/// Reads an array: `resize(items, n)` once, then `readItem(items, i, item, ctx)` for each, with
/// the item's index added to the place of any error.
void readArray(const Json& j, ReadContext& ctx, void* items, void (*resize)(void* items, std::size_t n),
               void (*readItem)(void* items, std::size_t i, const Json& item, ReadContext& ctx));
void writeArray(Json& out, const void* items, std::size_t n, void (*writeItem)(const void* items, std::size_t i, Json& item));

/// The component a reference text "PATH#Type" (or "PATH", for the first that fits) names, as
/// `asTarget` turns it into the field's type; nullptr for JSON null. Throws for a dangling one.
void* readComponentReference(const Json& j, ReadContext& ctx, void* (*asTarget)(Component& component));
/// The reference text of `component`, or null.
void writeReference(const Component* component, Json& out);
/// The named asset of `kind`, or nullptr for JSON null.
std::shared_ptr<void> readAsset(const Json& j, ReadContext& ctx, const char* kind);
/// The asset's name, or null when `name` is absent.
void writeAssetName(const std::string* name, Json& out);
}  // namespace FieldJson

template <>
struct FieldCodec<bool> {
    static void read(bool& out, const Json& j, ReadContext& ctx);
    static void write(const bool& v, Json& out);
    static void copy(bool& dst, const bool& src, const CopyRemap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // The range is checked before converting, so a number too large for the field is refused, not
    // wrapped.
    static void read(T& out, const Json& j, ReadContext&) {
        if constexpr (std::is_signed_v<T>)
            out = static_cast<T>(FieldJson::readWholeNumber(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        else
            out = static_cast<T>(FieldJson::readUnsignedWholeNumber(j, std::numeric_limits<T>::max()));
    }
    static void write(const T& v, Json& out) {
        if constexpr (std::is_signed_v<T>)
            FieldJson::writeWholeNumber(v, out);
        else
            FieldJson::writeUnsignedWholeNumber(v, out);
    }
    static void copy(T& dst, const T& src, const CopyRemap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& out, const Json& j, ReadContext&) {
        out = static_cast<T>(FieldJson::readNumber(j, static_cast<double>(std::numeric_limits<T>::max())));
    }
    static void write(const T& v, Json& out) { FieldJson::writeNumber(static_cast<double>(v), out); }
    static void copy(T& dst, const T& src, const CopyRemap&) { dst = src; }
};

/// Enumerations read and write as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& out, const Json& j, ReadContext&) {
        out = static_cast<T>(static_cast<std::underlying_type_t<T>>(FieldJson::readEnumValue(j)));
    }
    static void write(const T& v, Json& out) { FieldJson::writeWholeNumber(static_cast<std::int64_t>(v), out); }
    static void copy(T& dst, const T& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const Json& j, ReadContext& ctx);
    static void write(const std::string& v, Json& out);
    static void copy(std::string& dst, const std::string& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& out, const Json& j, ReadContext& ctx);
    static void write(const Vec2& v, Json& out);
    static void copy(Vec2& dst, const Vec2& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& out, const Json& j, ReadContext& ctx);
    static void write(const Vec3& v, Json& out);
    static void copy(Vec3& dst, const Vec3& src, const CopyRemap&) { dst = src; }
};

/// Rotations read and write as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
    static void read(Quat& out, const Json& j, ReadContext& ctx);
    static void write(const Quat& v, Json& out);
    static void copy(Quat& dst, const Quat& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& out, const Json& j, ReadContext& ctx);
    static void write(const Ref<SceneObject>& v, Json& out);
    static void copy(Ref<SceneObject>& dst, const Ref<SceneObject>& src, const CopyRemap& remap) { dst = remap.apply(src.get()); }
};

/// A component reference: "PATH#Type", or "PATH" for the first component of the field's type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
    static void read(Ref<T>& out, const Json& j, ReadContext& ctx) {
        out = static_cast<T*>(FieldJson::readComponentReference(j, ctx, &asTarget));
    }
    static void write(const Ref<T>& v, Json& out) { FieldJson::writeReference(dynamic_cast<const Component*>(v.get()), out); }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CopyRemap& remap) { dst = remap.apply(src.get()); }

private:
    static void* asTarget(Component& component) { return dynamic_cast<T*>(&component); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const Json& j, ReadContext& ctx) {
        std::vector<T> items;
        FieldJson::readArray(j, ctx, &items, &resize, &readItem);
        out = std::move(items);
    }
    static void write(const std::vector<T>& v, Json& out) { FieldJson::writeArray(out, &v, v.size(), &writeItem); }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CopyRemap& remap) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(dst[i], src[i], remap);
    }

private:
    static void resize(void* items, std::size_t n) { static_cast<std::vector<T>*>(items)->resize(n); }
    static void readItem(void* items, std::size_t i, const Json& item, ReadContext& ctx) {
        FieldCodec<T>::read((*static_cast<std::vector<T>*>(items))[i], item, ctx);
    }
    static void writeItem(const void* items, std::size_t i, Json& item) {
        FieldCodec<T>::write((*static_cast<const std::vector<T>*>(items))[i], item);
    }
};

/// A named asset (picture, sound, animator controller) shared by everything that uses it.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::void_t<decltype(AssetKind<T>::name)>> {
    static void read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx) {
        out = std::static_pointer_cast<T>(FieldJson::readAsset(j, ctx, AssetKind<T>::name));
    }
    static void write(const std::shared_ptr<T>& v, Json& out) {
        if (!v) return FieldJson::writeAssetName(nullptr, out);
        const std::string name = AssetKind<T>::nameOf(*v);
        FieldJson::writeAssetName(&name, out);
    }
    static void copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CopyRemap&) { dst = src; }
};

/// The codec of one field type behind plain function pointers: one table per type, shared by
/// every field of that type, so registering a field instantiates nothing per field but the
/// member's address.
struct FieldOps {
    void (*read)(void* value, const Json& j, ReadContext& ctx);
    void (*write)(const void* value, Json& out);
    void (*copy)(void* dst, const void* src, const CopyRemap& remap);
    /// Whether the value refers to something; null for kinds that are not references.
    bool (*isSet)(const void* value);

    template <class M>
    static const FieldOps& of() {
        static constexpr FieldOps ops{
            [](void* value, const Json& j, ReadContext& ctx) { FieldCodec<M>::read(*static_cast<M*>(value), j, ctx); },
            [](const void* value, Json& out) { FieldCodec<M>::write(*static_cast<const M*>(value), out); },
            [](void* dst, const void* src, const CopyRemap& remap) {
                FieldCodec<M>::copy(*static_cast<M*>(dst), *static_cast<const M*>(src), remap);
            },
            isSetOf<M>()};
        return ops;
    }

private:
    template <class M>
    static constexpr bool (*isSetOf())(const void*) {
        if constexpr (!std::is_arithmetic_v<M> && std::is_constructible_v<bool, const M&>)
            return [](const void* value) { return static_cast<bool>(*static_cast<const M*>(value)); };
        else
            return nullptr;
    }
};

}  // namespace talon

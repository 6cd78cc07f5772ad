#pragma once

#include "platform/core/CopyRemap.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace talon {

using Json = nlohmann::json;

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

std::string jsonTypeName(const Json& j);

/// How a field type reads from content, writes for inspection and copies with its object.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr const char* label = "a boolean";
    static void read(bool& out, const Json& j, ReadContext&) {
        if (!j.is_boolean()) throw FieldError(std::string("expected ") + label + ", got " + jsonTypeName(j));
        out = j.get<bool>();
    }
    static Json write(const bool& v) { return v; }
    static void copy(bool& dst, const bool& src, const CopyRemap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const Json& j, ReadContext&) {
        if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + jsonTypeName(j));
        // Checked before converting, so a number too large for the field is refused, not wrapped.
        const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                                                 : std::in_range<T>(j.get<std::int64_t>());
        if (!fits)
            throw FieldError("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max()) + ", got " + j.dump());
        out = j.get<T>();
    }
    static Json write(const T& v) { return v; }
    static void copy(T& dst, const T& src, const CopyRemap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& out, const Json& j, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number, got " + jsonTypeName(j));
        if (!(std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw FieldError("expected a number within the range of the field, got " + j.dump());
        out = j.get<T>();
    }
    static Json write(const T& v) { return v; }
    static void copy(T& dst, const T& src, const CopyRemap&) { dst = src; }
};

/// Enumerations read and write as their integer values.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& out, const Json& j, ReadContext&) {
        if (!j.is_number_integer()) throw FieldError("expected the whole-number value of an enumeration, got " + jsonTypeName(j));
        out = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
    static Json write(const T& v) { return static_cast<std::underlying_type_t<T>>(v); }
    static void copy(T& dst, const T& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& out, const Json& j, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a text, got " + jsonTypeName(j));
        out = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
    static void copy(std::string& dst, const std::string& src, const CopyRemap&) { dst = src; }
};

template <int N>
void readFloats(float* out, const Json& j) {
    if (!j.is_array() || j.size() != N) throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " + jsonTypeName(j));
    for (int i = 0; i < N; ++i) {
        if (!j[i].is_number()) throw FieldError("expected a number, got " + jsonTypeName(j[i]), "/" + std::to_string(i));
        if (!(std::abs(j[i].get<double>()) <= static_cast<double>(std::numeric_limits<float>::max())))
            throw FieldError("expected a number within the range of a float, got " + j[i].dump(), "/" + std::to_string(i));
        out[i] = j[i].get<float>();
    }
}

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& out, const Json& j, ReadContext&) { readFloats<2>(&out.x, j); }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void copy(Vec2& dst, const Vec2& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& out, const Json& j, ReadContext&) { readFloats<3>(&out.x, j); }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void copy(Vec3& dst, const Vec3& src, const CopyRemap&) { dst = src; }
};

/// Rotations read and write as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
    static void read(Quat& out, const Json& j, ReadContext&) {
        Vec3 e;
        readFloats<3>(&e.x, j);
        out = fromEuler(e);
    }
    static Json write(const Quat& v) {
        Vec3 e = toEuler(v);
        return Json::array({e.x, e.y, e.z});
    }
    static void copy(Quat& dst, const Quat& src, const CopyRemap&) { dst = src; }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path or null, got " + jsonTypeName(j));
        auto text = j.get<std::string>();
        SceneObject* o = ctx.findObject(text);
        if (!o) throw FieldError("dangling reference: no object \"" + text + "\"");
        out = o;
    }
    static Json write(const Ref<SceneObject>& v) { return v ? Json(referenceText(v.get())) : Json(); }
    static void copy(Ref<SceneObject>& dst, const Ref<SceneObject>& src, const CopyRemap& remap) { dst = remap.apply(src.get()); }
};

/// A component reference: "PATH#Type", or "PATH" for the first component of the field's type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
    static void read(Ref<T>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) throw FieldError("expected a component reference \"PATH#Type\" or null, got " + jsonTypeName(j));
        auto text = j.get<std::string>();
        auto [path, type] = splitReference(text);
        SceneObject* o = ctx.findObject(path);
        if (!o) throw FieldError("dangling reference: no object \"" + std::string(path) + "\"");
        T* target = nullptr;
        if (type.empty()) {
            target = o->getComponent<T>();
        } else if (Component* c = o->getComponentByTypeName(type)) {
            target = dynamic_cast<T*>(c);
        }
        if (!target) throw FieldError("dangling reference: \"" + text + "\" has no component of the field's type");
        out = target;
    }
    static Json write(const Ref<T>& v) {
        if (!v) return Json();
        return Json(referenceText(dynamic_cast<const Component*>(v.get())));
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CopyRemap& remap) { dst = remap.apply(src.get()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array, got " + jsonTypeName(j));
        std::vector<T> items(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::read(items[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError(e.what(), "/" + std::to_string(i) + e.where);
            }
        }
        out = std::move(items);
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& item : v) a.push_back(FieldCodec<T>::write(item));
        return a;
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CopyRemap& remap) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::copy(dst[i], src[i], remap);
    }
};

/// A named asset (picture, sound, animator controller) shared by everything that uses it.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::void_t<decltype(AssetKind<T>::name)>> {
    static void read(std::shared_ptr<T>& out, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) throw FieldError(std::string("expected the name of a ") + AssetKind<T>::name + " or null, got " + jsonTypeName(j));
        out = std::static_pointer_cast<T>(ctx.findAsset(AssetKind<T>::name, j.get<std::string>()));
    }
    static Json write(const std::shared_ptr<T>& v) { return v ? Json(AssetKind<T>::nameOf(*v)) : Json(); }
    static void copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon

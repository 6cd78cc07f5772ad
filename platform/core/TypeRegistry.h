#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Hooks.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace talon {

enum class ArgKind { None, Int, Float, Bool, String };
const char* argKindName(ArgKind kind);

/// A registered field. Designer fields are bound from content and copied with their object;
/// state fields are run-time values open to inspection and scenario `set`; static fields belong
/// to the type and are reached through any object that carries it.
struct FieldInfo {
    enum class Role { Designer, State };
    std::string name;
    Role role = Role::Designer;
    bool isStatic = false;
    std::function<void(Component*, const Json&, ReadContext&)> read;
    std::function<Json(const Component*)> write;
    std::function<void(Component&, const Component&, const CopyRemap&)> copy;
    /// The type cannot work without this field: it is reported at creation and by the content
    /// check when it is not set.
    bool required = false;
    /// Whether the field refers to something (reference fields only; empty for other kinds).
    std::function<bool(const Component*)> isSet;
};

/// A control handler: a public operation with no argument or one int, float, bool or text,
/// bound to buttons and event lists by name and reachable from scenario `call`. `call` returns
/// what the operation returned, written as a field value, or null for an operation without one.
struct HandlerInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<Json(Component&, const HandlerArg&)> call;
    bool returnsValue = false;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    HookMask hookMask = 0;
    std::function<std::unique_ptr<Component>()> create;  ///< empty for abstract types
    std::vector<FieldInfo> fields;
    std::vector<HandlerInfo> handlers;

    /// Own or inherited field by name.
    const FieldInfo* field(std::string_view name) const;
    const HandlerInfo* handler(std::string_view name) const;
    /// This type or one of its registered bases has this name.
    bool isA(std::string_view typeName) const;
    /// Own and inherited fields, base first.
    std::vector<const FieldInfo*> allFields() const;
    /// The required fields (own and inherited) that are not set on `component`, in field order.
    std::vector<std::string> missingRequired(const Component& component) const;
};

/// Converts a handler argument to the kind a handler takes; throws FieldError when it cannot.
HandlerArg convertArg(const Json& value, ArgKind kind);

template <class T>
class TypeBuilder;

/// Every component type the content can name. Types register next to their class, through one
/// register function per source folder.
class TypeRegistry {
public:
    static TypeRegistry& instance();

    template <class T>
    TypeBuilder<T> add(std::string name);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* findByCppType(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;
    /// Runs a library's register function unless this one already ran: registration is once per
    /// library, by identity, however many runtimes start. True when it ran now.
    bool addLibrary(void (*registerTypes)());

private:
    std::vector<void (*)()> libraries_;
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byCpp_;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Inherits the fields and handlers registered for base class B; B registers first, or this
    /// throws std::logic_error (the derived type would silently lack the base's fields).
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = TypeRegistry::instance().findByCppType(typeid(B));
        if (!info_.base)
            throw std::logic_error(info_.name + " names a base class that is not registered yet; register the base type first");
        return *this;
    }
    /// Marks the field added last as required: it must refer to something. Throws
    /// std::logic_error when there is no such field or it is not a reference.
    TypeBuilder& required() {
        if (info_.fields.empty() || !info_.fields.back().isSet)
            throw std::logic_error(info_.name + ": only a reference field can be required");
        info_.fields.back().required = true;
        return *this;
    }

    /// A designer-set field, bound from content; the member may be declared in a base of T.
    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(makeField(std::move(name), static_cast<M T::*>(member), FieldInfo::Role::Designer));
        return *this;
    }
    /// A run-time field, open to inspection and scenario `set`; the member may be declared in a
    /// base of T.
    template <class M, class C>
    TypeBuilder& state(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(makeField(std::move(name), static_cast<M T::*>(member), FieldInfo::Role::State));
        return *this;
    }
    /// A static field of the type.
    template <class M>
    TypeBuilder& staticField(std::string name, M* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.role = FieldInfo::Role::State;
        f.isStatic = true;
        f.read = [variable](Component*, const Json& j, ReadContext& ctx) { FieldCodec<M>::read(*variable, j, ctx); };
        f.write = [variable](const Component*) { return FieldCodec<M>::write(*variable); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    /// A field with its own accessors (for values kept in another form).
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set,
                          FieldInfo::Role role = FieldInfo::Role::Designer) {
        FieldInfo f;
        f.name = std::move(name);
        f.role = role;
        f.read = [set](Component* c, const Json& j, ReadContext& ctx) {
            V v{};
            FieldCodec<V>::read(v, j, ctx);
            set(static_cast<T&>(*c), v);
        };
        f.write = [get](const Component* c) { return FieldCodec<V>::write(get(static_cast<const T&>(*c))); };
        if (role == FieldInfo::Role::Designer)
            f.copy = [get, set](Component& dst, const Component& src, const CopyRemap&) { set(static_cast<T&>(dst), get(static_cast<const T&>(src))); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A public operation with no argument or one int, float, bool or text argument. What it
    /// returns, when it returns something, is handed back to a scenario `call`.
    template <class R, class... A>
    TypeBuilder& handler(std::string name, R (T::*method)(A...)) {
        return addOperation<R, A...>(std::move(name), [method](T& t, A... a) -> R { return (t.*method)(a...); });
    }
    template <class R, class... A>
    TypeBuilder& handler(std::string name, R (T::*method)(A...) const) {
        return addOperation<R, A...>(std::move(name), [method](T& t, A... a) -> R { return (t.*method)(a...); });
    }

private:
    template <class M>
    static FieldInfo makeField(std::string name, M T::*member, FieldInfo::Role role) {
        FieldInfo f;
        f.name = std::move(name);
        f.role = role;
        f.read = [member](Component* c, const Json& j, ReadContext& ctx) { FieldCodec<M>::read(static_cast<T&>(*c).*member, j, ctx); };
        f.write = [member](const Component* c) { return FieldCodec<M>::write(static_cast<const T&>(*c).*member); };
        if (role == FieldInfo::Role::Designer)
            f.copy = [member](Component& dst, const Component& src, const CopyRemap& remap) {
                FieldCodec<M>::copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, remap);
            };
        if constexpr (!std::is_arithmetic_v<M> && std::is_constructible_v<bool, const M&>)
            f.isSet = [member](const Component* c) { return static_cast<bool>(static_cast<const T&>(*c).*member); };
        return f;
    }
    template <class A>
    static constexpr ArgKind argKindOf() {
        using V = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<V, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<V, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>) return ArgKind::Bool;
        else {
            static_assert(std::is_same_v<V, std::string>, "a handler takes no argument or one int, float, bool or text");
            return ArgKind::String;
        }
    }
    template <class R, class... A, class F>
    TypeBuilder& addOperation(std::string name, F invoke) {
        static_assert(sizeof...(A) <= 1, "a handler takes no argument or one int, float, bool or text");
        ArgKind kind = ArgKind::None;
        if constexpr (sizeof...(A) == 1) kind = argKindOf<A...>();
        info_.handlers.push_back({std::move(name), kind, [invoke](Component& c, const HandlerArg& arg) -> Json {
                                      T& target = static_cast<T&>(c);
                                      auto run = [&]() -> R {
                                          if constexpr (sizeof...(A) == 0) return invoke(target);
                                          else return invoke(target, std::get<std::remove_cvref_t<A>>(arg)...);
                                      };
                                      if constexpr (std::is_void_v<R>) {
                                          run();
                                          return nullptr;
                                      } else {
                                          return FieldCodec<std::remove_cvref_t<R>>::write(run());
                                      }
                                  },
                                  !std::is_void_v<R>});
        return *this;
    }
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = typeid(T);
    if constexpr (std::is_base_of_v<Behaviour, T>) info->hookMask = hookMaskOf<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
    return TypeBuilder<T>(insert(std::move(info)));
}

}  // namespace talon

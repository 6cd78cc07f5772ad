#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Hooks.h"

#include <cstddef>
#include <cstring>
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

/// A pointer to a data member or a member function, kept as bytes beside the one function that
/// knows its type: a registration then instantiates one small function per field or handler,
/// and the JSON work stays in the codecs' sources.
struct MemberBytes {
    alignas(std::max_align_t) unsigned char bytes[2 * sizeof(void*)];

    template <class P>
    static MemberBytes of(P pointer) {
        static_assert(std::is_trivially_copyable_v<P> && sizeof(P) <= sizeof(MemberBytes::bytes));
        MemberBytes m{};
        std::memcpy(m.bytes, &pointer, sizeof pointer);
        return m;
    }
    template <class P>
    P as() const {
        P pointer;
        std::memcpy(&pointer, bytes, sizeof pointer);
        return pointer;
    }
};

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
    /// Calls the member function in `method`, writing what it returns into `result`.
    using Invoke = void (*)(Component& target, const HandlerArg& arg, const MemberBytes& method, Json& result);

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
    /// Calls `visit` with each own and inherited field, base first, without gathering them.
    template <class Visit>
    void forEachField(Visit&& visit) const {
        if (base) base->forEachField(visit);
        for (const FieldInfo& f : fields) visit(f);
    }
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
    TypeBuilder<T> add(std::string_view name);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* findByCppType(std::type_index type) const;
    std::vector<const TypeInfo*> all() const;
    /// Runs a library's register function unless this one already ran: registration is once per
    /// library, by identity, however many runtimes start. True when it ran now.
    bool addLibrary(void (*registerTypes)());

private:
    std::vector<void (*)()> libraries_;
    /// `create` is null for abstract types.
    TypeInfo& insert(std::string_view name, std::type_index cppType, HookMask hooks, std::unique_ptr<Component> (*create)());
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byCpp_;
};

/// The work of registration that does not depend on the component type, done out of line so a
/// type's Register() compiles to a short list of calls.
class TypeBuilderBase {
protected:
    explicit TypeBuilderBase(TypeInfo& info) : info_(info) {}
    /// Throws std::logic_error when `base` is not registered yet.
    void setBase(std::type_index base);
    /// Throws std::logic_error when the field added last is not a reference.
    void requireLastField();
    void addMember(std::string_view name, FieldInfo::Role role, const FieldOps& ops, void* (*address)(Component&, const MemberBytes&),
                   MemberBytes member);
    void addVariable(std::string_view name, const FieldOps& ops, void* variable);
    /// A value behind accessors; `copy` is empty for state fields.
    void addProperty(std::string_view name, FieldInfo::Role role, std::function<void(Component*, const Json&, ReadContext&)> read,
                     std::function<void(const Component*, Json&)> write,
                     std::function<void(Component&, const Component&, const CopyRemap&)> copy);
    void addHandler(std::string_view name, ArgKind arg, bool returnsValue, HandlerInfo::Invoke invoke, MemberBytes method);

    TypeInfo& info_;
};

template <class T>
class TypeBuilder : private TypeBuilderBase {
public:
    explicit TypeBuilder(TypeInfo& info) : TypeBuilderBase(info) {}

    /// Inherits the fields and handlers registered for base class B; B registers first, or this
    /// throws std::logic_error (the derived type would silently lack the base's fields).
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        setBase(typeid(B));
        return *this;
    }
    /// Marks the field added last as required: it must refer to something. Throws
    /// std::logic_error when there is no such field or it is not a reference.
    TypeBuilder& required() {
        requireLastField();
        return *this;
    }

    /// A designer-set field, bound from content; the member may be declared in a base of T.
    template <class M, class C>
    TypeBuilder& field(std::string_view name, M C::*member) {
        addMember(name, FieldInfo::Role::Designer, FieldOps::of<M>(), &memberAddress<M>, MemberBytes::of(static_cast<M T::*>(member)));
        return *this;
    }
    /// A run-time field, open to inspection and scenario `set`; the member may be declared in a
    /// base of T.
    template <class M, class C>
    TypeBuilder& state(std::string_view name, M C::*member) {
        addMember(name, FieldInfo::Role::State, FieldOps::of<M>(), &memberAddress<M>, MemberBytes::of(static_cast<M T::*>(member)));
        return *this;
    }
    /// A static field of the type.
    template <class M>
    TypeBuilder& staticField(std::string_view name, M* variable) {
        addVariable(name, FieldOps::of<M>(), variable);
        return *this;
    }
    /// A field with its own accessors (for values kept in another form).
    template <class V>
    TypeBuilder& property(std::string_view name, std::function<V(const T&)> get, std::function<void(T&, const V&)> set,
                          FieldInfo::Role role = FieldInfo::Role::Designer) {
        std::function<void(Component&, const Component&, const CopyRemap&)> copy;
        if (role == FieldInfo::Role::Designer)
            copy = [get, set](Component& dst, const Component& src, const CopyRemap&) {
                set(static_cast<T&>(dst), get(static_cast<const T&>(src)));
            };
        addProperty(
            name, role,
            [set](Component* c, const Json& j, ReadContext& ctx) {
                V v{};
                FieldCodec<V>::read(v, j, ctx);
                set(static_cast<T&>(*c), v);
            },
            [get](const Component* c, Json& out) { FieldCodec<V>::write(get(static_cast<const T&>(*c)), out); }, std::move(copy));
        return *this;
    }

    /// A public operation with no argument or one int, float, bool or text argument. What it
    /// returns, when it returns something, is handed back to a scenario `call`.
    template <class R, class... A>
    TypeBuilder& handler(std::string_view name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "a handler takes no argument or one int, float, bool or text");
        addHandler(name, argKindOf<A...>(), !std::is_void_v<R>, &invokeMethod<R (T::*)(A...), R, A...>, MemberBytes::of(method));
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& handler(std::string_view name, R (T::*method)(A...) const) {
        static_assert(sizeof...(A) <= 1, "a handler takes no argument or one int, float, bool or text");
        addHandler(name, argKindOf<A...>(), !std::is_void_v<R>, &invokeMethod<R (T::*)(A...) const, R, A...>, MemberBytes::of(method));
        return *this;
    }

private:
    template <class M>
    static void* memberAddress(Component& c, const MemberBytes& member) {
        return &(static_cast<T&>(c).*member.as<M T::*>());
    }
    template <class... A>
    static constexpr ArgKind argKindOf() {
        if constexpr (sizeof...(A) == 0)
            return ArgKind::None;
        else
            return argKindOfOne<std::remove_cvref_t<A>...>();
    }
    template <class V>
    static constexpr ArgKind argKindOfOne() {
        if constexpr (std::is_same_v<V, int>)
            return ArgKind::Int;
        else if constexpr (std::is_same_v<V, float>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>)
            return ArgKind::Bool;
        else {
            static_assert(std::is_same_v<V, std::string>, "a handler takes no argument or one int, float, bool or text");
            return ArgKind::String;
        }
    }
    template <class P, class R, class... A>
    static void invokeMethod(Component& c, const HandlerArg& arg, const MemberBytes& bytes, Json& result) {
        T& target = static_cast<T&>(c);
        const P method = bytes.as<P>();
        if constexpr (std::is_void_v<R>) {
            (target.*method)(std::get<std::remove_cvref_t<A>>(arg)...);
        } else {
            decltype(auto) value = (target.*method)(std::get<std::remove_cvref_t<A>>(arg)...);
            FieldCodec<std::remove_cvref_t<R>>::write(value, result);
        }
    }
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string_view name) {
    HookMask hooks = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) hooks = hookMaskOf<T>();
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    return TypeBuilder<T>(insert(name, typeid(T), hooks, create));
}

}  // namespace talon

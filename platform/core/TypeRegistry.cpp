/*
 * Builds and searches the table of component types that content names by string.
 * TypeRegistry::insert makes or resets a TypeInfo, and the builder calls then append closures to
 * it that turn a field or method pointer into JSON reads, writes and calls. Lookups by name start
 * at the type itself and climb the base pointers, so a base has to be registered before a type
 * that names it. One process-wide instance holds the table, with byName_ owning the entries and
 * byCpp_ pointing into them.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/Json.h"

#include <algorithm>
#include <stdexcept>

namespace talon {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "a whole number";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "a boolean";
        case ArgKind::String: return "a text";
    }
    return "?";
}

namespace {

/// Where a member field lives in a component.
struct MemberAt {
    // The cast behind this pointer is unchecked, so the component must really be of the registered
    // type or derived from it.
    void* (*address)(Component&, const MemberBytes&);
    MemberBytes member;
    void* operator()(Component& c) const { return address(c, member); }
    // Writing and checking only read through the address.
    const void* operator()(const Component& c) const { return address(const_cast<Component&>(c), member); }
};

}  // namespace

// The closures keep a pointer to `ops` but their own copy of the member bytes, so `ops` must
// outlive the entry while `member` need not.
void TypeBuilderBase::addMember(std::string_view name, FieldInfo::Role role, const FieldOps& ops,
                                void* (*address)(Component&, const MemberBytes&), MemberBytes member) {
    FieldInfo f;
    f.name = std::string(name);
    f.role = role;
    const MemberAt at{address, member};
    const FieldOps* codec = &ops;
    f.read = [codec, at](Component* c, const Json& j, ReadContext& ctx) { codec->read(at(*c), j, ctx); };
    f.write = [codec, at](const Component* c) {
        Json out;
        codec->write(at(*c), out);
        return out;
    };
    // State fields leave `copy` empty, so a caller has to test it before calling.
    if (role == FieldInfo::Role::Designer)
        f.copy = [codec, at](Component& dst, const Component& src, const CopyRemap& remap) { codec->copy(at(dst), at(src), remap); };
    // Having isSet is what lets requireLastField accept the field.
    if (codec->isSet) f.isSet = [codec, at](const Component* c) { return codec->isSet(at(*c)); };
    info_.fields.push_back(std::move(f));
}

// The closures ignore their component argument and go straight to `variable`, which must live as
// long as the entry.
void TypeBuilderBase::addVariable(std::string_view name, const FieldOps& ops, void* variable) {
    FieldInfo f;
    f.name = std::string(name);
    f.role = FieldInfo::Role::State;
    f.isStatic = true;
    const FieldOps* codec = &ops;
    f.read = [codec, variable](Component*, const Json& j, ReadContext& ctx) { codec->read(variable, j, ctx); };
    f.write = [codec, variable](const Component*) {
        Json out;
        codec->write(variable, out);
        return out;
    };
    info_.fields.push_back(std::move(f));
}

void TypeBuilderBase::addProperty(std::string_view name, FieldInfo::Role role,
                                  std::function<void(Component*, const Json&, ReadContext&)> read,
                                  std::function<void(const Component*, Json&)> write,
                                  std::function<void(Component&, const Component&, const CopyRemap&)> copy) {
    FieldInfo f;
    f.name = std::string(name);
    f.role = role;
    f.read = std::move(read);
    f.write = [write = std::move(write)](const Component* c) {
        Json out;
        write(c, out);
        return out;
    };
    f.copy = std::move(copy);
    info_.fields.push_back(std::move(f));
}

void TypeBuilderBase::addHandler(std::string_view name, ArgKind arg, bool returnsValue, HandlerInfo::Invoke invoke, MemberBytes method) {
    HandlerInfo h;
    h.name = std::string(name);
    h.arg = arg;
    h.returnsValue = returnsValue;
    // `invoke` picks the argument with std::get, so it must already hold the alternative matching
    // `arg`, as convertArg returns it; another one throws std::bad_variant_access.
    h.call = [invoke, method](Component& c, const HandlerArg& argument) {
        Json result;
        invoke(c, argument, method, result);
        return result;
    };
    info_.handlers.push_back(std::move(h));
}

void TypeBuilderBase::setBase(std::type_index base) {
    info_.base = TypeRegistry::instance().findByCppType(base);
    if (!info_.base) throw std::logic_error(info_.name + " names a base class that is not registered yet; register the base type first");
}

// Acts on whichever field was added last, so the call has to follow that field directly. Variables
// and properties never get an isSet and are refused here.
void TypeBuilderBase::requireLastField() {
    if (info_.fields.empty() || !info_.fields.back().isSet) throw std::logic_error(info_.name + ": only a reference field can be required");
    info_.fields.back().required = true;
}

// Own fields are tried before inherited ones, so a derived field hides a base field of the same
// name. The result points into a vector, and adding fields to that type can invalidate it.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const HandlerInfo* TypeInfo::handler(std::string_view handlerName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& h : t->handlers)
            if (h.name == handlerName) return &h;
    return nullptr;
}

bool TypeInfo::isA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

// Recursion puts the root's fields first: if C extends B and B extends A, the order is A, B, C. A
// base field hidden by name is still listed, unlike in field().
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

// The alternative returned is the exact one the method call will ask for. Json 3 passes as Int or
// Float, giving 3 or 3.0f, while 3.0 is refused for Int.
HandlerArg convertArg(const Json& value, ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            if (!value.is_null()) throw FieldError("the handler takes no argument");
            return std::monostate{};
        case ArgKind::Int:
            if (!value.is_number_integer()) throw FieldError("the handler takes a whole number, got " + jsonTypeName(value));
            return value.get<int>();
        case ArgKind::Float:
            if (!value.is_number()) throw FieldError("the handler takes a number, got " + jsonTypeName(value));
            return value.get<float>();
        case ArgKind::Bool:
            if (!value.is_boolean()) throw FieldError("the handler takes a boolean, got " + jsonTypeName(value));
            return value.get<bool>();
        case ArgKind::String:
            if (!value.is_string()) throw FieldError("the handler takes a text, got " + jsonTypeName(value));
            return value.get<std::string>();
    }
    return std::monostate{};
}

std::vector<std::string> TypeInfo::missingRequired(const Component& component) const {
    std::vector<std::string> missing;
    // isSet can be called untested because requireLastField marks only fields that have one.
    for (const FieldInfo* f : allFields())
        if (f->required && !f->isSet(&component)) missing.push_back(f->name);
    return missing;
}

bool TypeRegistry::addLibrary(void (*registerTypes)()) {
    if (std::find(libraries_.begin(), libraries_.end(), registerTypes) != libraries_.end()) return false;
    // Listed before it runs, so a nested call with the same function returns false instead of
    // recursing.
    libraries_.push_back(registerTypes);
    registerTypes();
    return true;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::string_view name, std::type_index cppType, HookMask hooks, std::unique_ptr<Component> (*create)()) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::string(name);
    info->cppType = cppType;
    info->hookMask = hooks;
    if (create) info->create = create;
    auto it = byName_.find(info->name);
    // Assigning into the existing object keeps its address, so the byCpp_ entry and the base
    // pointers of derived types stay valid. Its fields and handlers start empty again for the
    // builder to refill.
    if (it != byName_.end()) {
        if (it->second->cppType != info->cppType) throw std::logic_error("two component types named " + info->name);
        // Registering the same type again (a second register call) replaces its entry in place.
        *it->second = std::move(*info);
        return *it->second;
    }
    // Taken before `info` is moved into the map; the heap object itself stays put, so this
    // reference and the byCpp_ pointer remain good.
    TypeInfo& ref = *info;
    byCpp_[ref.cppType] = &ref;
    byName_.emplace(ref.name, std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::findByCppType(std::type_index type) const {
    auto it = byCpp_.find(type);
    return it == byCpp_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    // The hash map has no useful order; sorting by name makes the listing repeatable.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace talon

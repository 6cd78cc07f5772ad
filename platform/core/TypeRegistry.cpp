#include "platform/core/TypeRegistry.h"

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

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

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
    for (const FieldInfo* f : allFields())
        if (f->required && !f->isSet(&component)) missing.push_back(f->name);
    return missing;
}

bool TypeRegistry::addLibrary(void (*registerTypes)()) {
    if (std::find(libraries_.begin(), libraries_.end(), registerTypes) != libraries_.end()) return false;
    libraries_.push_back(registerTypes);
    registerTypes();
    return true;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
    auto it = byName_.find(info->name);
    if (it != byName_.end()) {
        if (it->second->cppType != info->cppType) throw std::logic_error("two component types named " + info->name);
        // Registering the same type again (a second register call) replaces its entry in place.
        *it->second = std::move(*info);
        return *it->second;
    }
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
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
    return out;
}

}  // namespace talon

/*
 * Prints a plain-text reference of the registered component types, either a table of them all or
 * one type's fields and handlers. printTypeHelp fills the registry first, then hands over to
 * listTypes or describeType, which share the small helpers that turn a field, a handler or a count
 * into text. Defaults are read from a component created just for the listing, so they show what a
 * new component really holds.
 */
#include "app/TypeHelp.h"

#include "platform/core/Component.h"
#include "platform/core/Json.h"
#include "platform/core/TypeRegistry.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

namespace talon {

namespace {

/// Longest default shown in full; longer ones end in "...".
constexpr std::size_t kLongestDefault = 60;

// Walks up to the root type first, so inherited handlers come before the type's own. The pointers
// refer into each TypeInfo's own list and hold only while those lists are unchanged.
std::vector<const HandlerInfo*> allHandlers(const TypeInfo& type) {
    std::vector<const HandlerInfo*> out;
    if (type.base) out = allHandlers(*type.base);
    for (const auto& h : type.handlers) out.push_back(&h);
    return out;
}

// Static is tested before the role, because a static field has a role too and would otherwise be
// shown as content or state.
const char* roleName(const FieldInfo& field) {
    if (field.isStatic) return "static";
    return field.role == FieldInfo::Role::Designer ? "content" : "state";
}

/// What a new component holds in the field, or what kind of value it takes.
std::string defaultOf(const FieldInfo& field, const Component* fresh) {
    // Answered before `fresh` is looked at, so references are described even for a type that could
    // not be created.
    if (field.isSet) return field.required ? "a reference (PATH or PATH#Type), required" : "a reference (PATH or PATH#Type)";
    if (!fresh) return "";
    std::string text = field.write(fresh).dump();
    // The limit includes the dots: a dump of 75 bytes keeps its first 57 and ends at 60, while one
    // of exactly 60 stays whole.
    if (text.size() > kLongestDefault) text = text.substr(0, kLongestDefault - 3) + "...";
    return text;
}

std::string argumentOf(const HandlerInfo& handler) {
    switch (handler.arg) {
        case ArgKind::None: return "";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "text";
    }
    // Reached only by a value outside the listed kinds, which is then shown as taking no argument.
    return "";
}

std::string counted(std::size_t n, const std::string& what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

void listTypes(const std::vector<const TypeInfo*>& types, std::ostream& out) {
    out << "Component types a scene or a scenario can name (talon help types TYPE shows one):\n\n";
    std::size_t width = 0;
    // The longest name plus two spaces sets the column, so the padding below never cuts a name:
    // with names of 4 and 10 letters both are filled to 12.
    for (const TypeInfo* t : types) width = std::max(width, t->name.size() + 2);
    for (const TypeInfo* t : types) {
        std::string name = t->name;
        name.resize(width, ' ');
        out << "  " << name << counted(t->allFields().size(), "field") << ", " << counted(allHandlers(*t).size(), "handler");
        if (t->base) out << "; a " << t->base->name;
        if (!t->create) out << "; abstract";
        out << '\n';
    }
}

void describeType(const TypeInfo& type, std::ostream& out) {
    out << type.name;
    if (type.base) out << " (a " << type.base->name << ")";
    if (!type.create) out << ", abstract: content names its subtypes";
    out << "\n\n";
    // A fresh component shows the defaults; a type that cannot be made alone shows none.
    std::unique_ptr<Component> fresh;
    if (type.create) {
        try {
            fresh = type.create();
        } catch (const std::exception&) {
            // `fresh` stays null, so a type whose creation throws is still described, with its
            // defaults left blank.
            fresh.reset();
        }
    }
    const auto fields = type.allFields();
    out << "Fields: \"inspect\": [\"PATH#" << type.name << ".NAME\"] reads one, \"set\": \"PATH#" << type.name
        << ".NAME\" with \"value\" writes one\n(content: set by scene files; state: kept at run time; static: one for the whole run)\n";
    if (fields.empty()) out << "  none\n";
    std::size_t width = 0;
    for (const FieldInfo* f : fields) width = std::max(width, f->name.size() + 2);
    for (const FieldInfo* f : fields) {
        std::string role = roleName(*f);
        // The longest role, "content", has 7 letters, so 9 leaves at least two spaces before the
        // name.
        role.resize(9, ' ');
        std::string name = f->name;
        name.resize(width, ' ');
        out << "  " << role << name << defaultOf(*f, fresh.get()) << '\n';
    }
    const auto handlers = allHandlers(type);
    out << "\nHandlers: \"call\": \"PATH#" << type.name << ".NAME\", with \"arg\" for one that takes an argument\n";
    if (handlers.empty()) out << "  none\n";
    for (const HandlerInfo* h : handlers)
        out << "  " << h->name << "(" << argumentOf(*h) << ")" << (h->returnsValue ? ", returns a value" : "") << '\n';
}

}  // namespace

int printTypeHelp(const std::string& type, std::ostream& out, std::ostream& err) {
    // Has to come before the registry is read, for the listing and for the lookup below.
    Runtime::registerTypes();
    std::vector<const TypeInfo*> types = TypeRegistry::instance().all();
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    if (type.empty()) {
        listTypes(types, out);
        return 0;
    }
    const TypeInfo* found = TypeRegistry::instance().find(type);
    // The message goes to `err` alone, so `out` gets nothing for an unknown type.
    if (!found) {
        err << "talon help types: no component type \"" << type << "\" (talon help types lists them)\n";
        return 2;
    }
    describeType(*found, out);
    return 0;
}

}  // namespace talon

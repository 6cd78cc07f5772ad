/*
 * Turns the text references of a scenario into live scene objects and components. Member
 * references are split first, and their path part then goes through the same object lookup that
 * plain paths use. A failed object lookup returns null, while a failed member lookup throws.
 */
#include "scenario/ObjectPath.h"

#include "platform/core/Excerpt.h"

#include <stdexcept>

namespace talon {

SceneObject* resolveObjectPath(const Engine& engine, std::string_view path) {
    if (path.empty() || path[0] != '@') return engine.findPath(path);
    auto slash = path.find('/');
    // For "@Seller/TalkBtn" the slash is at 7, so 6 characters from index 1 give "Seller".
    std::string_view typeName = path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1);
    SceneObject* live = nullptr;
    SceneObject* any = nullptr;
    engine.forEachObject([&](SceneObject& o) {
        // Once an active match is found the remaining objects are skipped; an inactive one is kept
        // only as fallback.
        if (live || !o.getComponentByTypeName(typeName)) return;
        if (!any) any = &o;
        if (o.activeInHierarchy()) live = &o;
    });
    SceneObject* found = live ? live : any;
    if (!found || slash == std::string_view::npos) return found;
    return found->findChild(path.substr(slash + 1));
}

MemberPath resolveMemberPath(const Engine& engine, std::string_view text) {
    // Splitting at the last '#' lets object names contain one.
    auto hash = text.rfind('#');
    if (hash == std::string_view::npos) throw std::runtime_error("expected PATH#Type.member, got \"" + excerpt(text) + "\"");
    std::string_view typeAndMember = text.substr(hash + 1);
    auto dot = typeAndMember.find('.');
    if (dot == std::string_view::npos) throw std::runtime_error("expected PATH#Type.member, got \"" + excerpt(text) + "\"");
    MemberPath m;
    std::string_view typeName = typeAndMember.substr(0, dot);
    m.member = std::string(typeAndMember.substr(dot + 1));
    m.object = resolveObjectPath(engine, text.substr(0, hash));
    if (!m.object) throw std::runtime_error("no object \"" + excerpt(text.substr(0, hash)) + "\"");
    m.component = m.object->getComponentByTypeName(typeName);
    if (!m.component) throw std::runtime_error("\"" + excerpt(text.substr(0, hash)) + "\" has no " + excerpt(typeName));
    m.type = m.component->typeInfo();
    return m;
}

}  // namespace talon

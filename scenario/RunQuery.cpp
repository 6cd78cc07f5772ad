/*
 * Answers a text query against the live runtime by picking a reader from the shape of the text:
 * three fixed words first, then the "pref:" prefix, then a '#' for a component's field, and
 * otherwise an object path with a property after its last colon. The order matters, because a
 * preference key may itself hold a '#' or a colon and has to be claimed before the later tests see
 * it. A target that is not found comes back as JSON null.
 */
#include "scenario/RunQuery.h"

#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"
#include "platform/runtime/Runtime.h"
#include "platform/storage/CurrencyStore.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageSystem.h"
#include "scenario/ObjectPath.h"

#include <stdexcept>

namespace talon {
namespace {

Json prefQuery(PreferencesStore& prefs, const std::string& q) {
    // The search starts at 5, just past "pref:", so later colons stay in the key: "pref:int:a:b"
    // gives kind "int" and key "a:b".
    const auto colon = q.find(':', 5);
    if (colon == std::string::npos) throw std::runtime_error("expected pref:KIND:KEY, got \"" + excerpt(q) + "\"");
    const std::string kind = q.substr(5, colon - 5);
    const std::string key = q.substr(colon + 1);
    if (kind != "int" && kind != "float" && kind != "string")
        throw std::runtime_error("expected pref:int, pref:float or pref:string, got \"" + excerpt(q) + "\"");
    // Tested before the getters, so a missing key is null and stays distinct from a stored 0.
    if (!prefs.hasKey(key)) return nullptr;
    if (kind == "int") return prefs.getInt(key);
    if (kind == "float") return prefs.getFloat(key);
    return prefs.getString(key);
}

Json memberQuery(const Engine& engine, const std::string& q) {
    MemberPath m;
    try {
        m = resolveMemberPath(engine, q);
    } catch (const std::exception&) {
        return nullptr;
    }
    const FieldInfo* f = m.type->field(m.member);
    // Thrown outside the try block, so an unregistered field is an error and does not turn into
    // null.
    if (!f) throw std::runtime_error(m.type->name + " has no field " + excerpt(m.member));
    return f->write(m.component);
}

Json objectQuery(const Engine& engine, const std::string& q) {
    const auto colon = q.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("unknown query \"" + excerpt(q) + "\"");
    const std::string what = q.substr(colon + 1);
    const SceneObject* o = resolveObjectPath(engine, q.substr(0, colon));
    if (!o) return nullptr;
    if (what == "active") return o->activeSelf();
    if (what == "tag") return o->tag();
    if (what == "position") return toJson(o->position());
    throw std::runtime_error("unknown object query \":" + excerpt(what) + "\" (active, tag or position)");
}

}  // namespace

Json runQuery(Runtime& runtime, const std::string& q) {
    Engine& engine = runtime.engine();
    StorageSystem& storage = runtime.storage();
    if (q == "coins") return storage.currency().getFunds("coins");
    if (q == "timescale") return engine.clock().timeScale;
    if (q == "scene") return engine.activeScene() ? Json(engine.activeScene()->name()) : Json();
    if (q.rfind("pref:", 0) == 0) return prefQuery(storage.prefs(), q);
    if (q.find('#') != std::string::npos) return memberQuery(engine, q);
    return objectQuery(engine, q);
}

}  // namespace talon

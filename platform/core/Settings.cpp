/*
 * Layers overrides on a JSON tree that starts as a copy of the defaults, and remembers which
 * source last set each value. Applying a source merges it into copies of the tree and the source
 * map, which replace the held ones only after the whole merge has succeeded. The merge walks the
 * overrides beside the defaults, never beside the current values, so an earlier override cannot
 * change what a key accepts. Reads go by JSON pointer into the merged tree, where the source
 * applied last wins.
 */
#include "platform/core/Settings.h"

#include "platform/core/Content.h"
#include "platform/core/Context.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"

#include <algorithm>
#include <map>

namespace talon {
namespace {

// Built anew for each network, so one can be overridden alone, as at /ads_sandbox/admob/fill. The
// literal 3.0 keeps its decimal point because a plain 3 would make show_s refuse 2.5.
nlohmann::json sandboxNetwork() { return {{"fill", "always"}, {"load_delay_s", 0.5}, {"show_s", 3.0}, {"rewarded", "finished"}}; }

// `a` is the default and `b` the override; the order matters. Numbers are settled before the type
// comparison because the library gives signed and unsigned integers different types: a default 10
// written here is signed, a parsed 12 is unsigned.
bool sameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // A whole-number setting refuses fractions; a fractional one takes both.
    if (a.is_number() && b.is_number()) return a.is_number_float() || b.is_number_integer();
    return a.type() == b.type();
}

// Both ends are inclusive.
struct Range {
    double min;
    double max;
};

// The sensible range of every numeric setting; limits are positive, so none can be switched off.
const std::map<std::string, Range, std::less<>>& ranges() {
    // Keys are full JSON pointers and must match the paths that merge builds. The largest limit, 1
    // << 30 = 1073741824, still fits a 32-bit int, so these settings can be read as int.
    static const std::map<std::string, Range, std::less<>> r = {
        {"/http/connect_timeout_s", {1, 3600}}, {"/http/total_timeout_s", {1, 86400}}, {"/http/stall_s", {1, 3600}},
        {"/http/max_body_bytes", {1, 1 << 30}}, {"/http/max_running", {1, 64}},        {"/http/max_waiting", {1, 100000}},
        {"/png/max_width", {1, 65535}},         {"/png/max_height", {1, 65535}},       {"/png/max_pixels", {1, 1 << 28}},
        {"/promo/max_pictures", {1, 1000}},
    };
    return r;
}

// A double holding 3600 would print as 3600.0, so whole values go through an integer first. The
// cast needs a value that fits long long, as the limits in the table do.
std::string shown(double v) {
    nlohmann::json j = v;
    if (v == static_cast<double>(static_cast<long long>(v))) j = static_cast<long long>(v);
    return j.dump();
}

// `kind` names what the setting takes when the value's own kind would say less.
void checkRange(const nlohmann::json& value, const std::string& source, const std::string& at, std::string kind = {}) {
    const auto it = ranges().find(at);
    // Settings without an entry pass here, so the conversion to double below is reached only for
    // numeric ones.
    if (it == ranges().end()) return;
    const auto [min, max] = it->second;
    const double v = value.get<double>();
    if (kind.empty()) kind = value.is_number_float() ? "a number " : "a whole number ";
    // With the kind forced to a whole number, a fraction fails even inside the limits: 2.5 for
    // /http/max_running reports a whole number from 1 to 64.
    if (!(v >= min && v <= max) || (kind == "a whole number " && value.is_number_float()))
        throw ContentError::at(source, at, "expected " + kind + "from " + shown(min) + " to " + shown(max) + ", got " + excerptOf(value));
}

// Settings whose text becomes part of a file's path or address: a NUL would cut it short (and
// name another file), a line break would split what a log or shell sees.
void checkPathText(const nlohmann::json& value, const std::string& source, const std::string& at) {
    if (at != "/package_id" && at != "/ads_config_base_url") return;
    const std::string& text = value.get_ref<const std::string&>();
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed,
    // and would count as control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        throw ContentError::at(source, at, "expected text without control characters (it becomes part of a path), got " + excerptOf(value));
}

// Writes into `target` and `sources` as it goes and throws at the first bad key, so both may be
// half changed on error; the caller must pass copies.
void merge(nlohmann::json& target, const nlohmann::json& schema, const nlohmann::json& overrides, const std::string& source,
           const std::string& at, std::map<std::string, std::string>& sources) {
    // Also catches a plain value given for a group: {"http": 5} recurses and fails here with the
    // path /http.
    if (!overrides.is_object()) throw ContentError::at(source, at, "expected an object of settings, got " + excerptOf(overrides));
    for (auto& [key, value] : overrides.items()) {
        std::string here = at + "/" + pointerKey(key);
        if (!schema.contains(key)) throw ContentError::at(source, here, "unknown setting");
        const auto& expected = schema[key];
        if (expected.is_object()) {
            merge(target[key], expected, value, source, here, sources);
            continue;
        }
        // Runs ahead of the kind check so that a fraction for a limited whole-number setting gets
        // the message that states the limits; without an entry in the table it falls through to
        // the plainer one below.
        if (expected.is_number_integer() && value.is_number_float()) checkRange(value, source, here, "a whole number ");
        if (!sameKind(expected, value))
            throw ContentError::at(source, here,
                                   value.is_number() ? "expected a whole number, got " + excerptOf(value)
                                                     : std::string("expected ") + expected.type_name() + ", got " + value.type_name());
        checkRange(value, source, here);
        // Needs the kind check above: it takes the value as a string reference, which throws for
        // other types.
        checkPathText(value, source, here);
        target[key] = value;
        // Only single values are recorded, not the groups around them.
        sources[here] = source;
    }
}

}  // namespace

// The form of each literal fixes what its key accepts: 10 takes whole numbers only, 0.1 takes
// both. A new key must be added here before any source may set it.
const nlohmann::json& Settings::defaults() {
    static const nlohmann::json d = {
        {"package_id", "com.example.talon"},
        {"os_description", "Android OS 11 / API-30 (RP1A.200720.012)"},
        {"internet_reachable", true},
        {"ads_config_base_url", "file:ads/"},
        {"links", {{"rate_us", ""}, {"more_games", ""}, {"privacy_policy", ""}}},
        {"ads_sandbox",
         {{"admob", sandboxNetwork()}, {"facebook", sandboxNetwork()}, {"unityads", sandboxNetwork()}, {"applovin", sandboxNetwork()}}},
        {"analytics", {{"dependency_status", "available"}}},
        {"update", {{"result", "not_available"}}},
        {"physics", {{"queries_hit_triggers", false}}},
        {"http",
         {{"connect_timeout_s", 10},
          {"total_timeout_s", 30},
          {"stall_s", 15},
          {"max_body_bytes", 16777216},
          {"latency_s", 0.1},
          {"jitter_s", 0.05},
          {"max_running", 4},
          {"max_waiting", 256}}},
        {"png", {{"max_width", 4096}, {"max_height", 4096}, {"max_pixels", 16777216}}},
        {"promo", {{"max_pictures", 32}}},
        {"vungle", {{"app_id", ""}, {"placement_id_1", ""}, {"placement_id_2", ""}}},
        {"wall_clock", {{"start", ""}, {"utc_offset_minutes", 0}}},
    };
    return d;
}

// Declaring the copy operations suppresses implicit moves, so moving a Settings copies it and
// `values_` is never null.
Settings::Settings() : values_(std::make_unique<Json>(defaults())) {}
Settings::Settings(const Settings& other) : values_(std::make_unique<Json>(*other.values_)), sources_(other.sources_) {}
Settings& Settings::operator=(const Settings& other) {
    if (this != &other) {
        *values_ = *other.values_;
        sources_ = other.sources_;
    }
    return *this;
}
Settings::~Settings() = default;

// Starts from the current values, so keys that `overrides` leaves out keep what earlier sources
// set.
void Settings::apply(const nlohmann::json& overrides, const std::string& source) {
    nlohmann::json next = *values_;
    auto sources = sources_;
    merge(next, defaults(), overrides, source, "", sources);
    *values_ = std::move(next);
    sources_ = std::move(sources);
}

// Expects the pointer of a single value; a group such as /http is reported as built in even when
// keys inside it were overridden.
std::string Settings::sourceOf(const std::string& pointer) const {
    const auto it = sources_.find(pointer);
    return it == sources_.end() ? std::string("the built-in settings") : it->second;
}

void Settings::applyFile(const std::filesystem::path& file, const std::string& shownAs) { apply(readJsonFile(file, shownAs), shownAs); }

// Throws the JSON library's exception for a path that does not exist. A later apply or assignment
// replaces the tree, so don't keep a reference to a nested value across one.
const nlohmann::json& Settings::at(const std::string& pointer) const { return values_->at(nlohmann::json::json_pointer(pointer)); }

template <class T>
T Settings::get(const std::string& pointer) const {
    return at(pointer).get<T>();
}

// The template body is visible only in this source, so another type needs its own line here or its
// callers fail to link.
template bool Settings::get<bool>(const std::string&) const;
template int Settings::get<int>(const std::string&) const;
template long Settings::get<long>(const std::string&) const;
template long long Settings::get<long long>(const std::string&) const;
template unsigned Settings::get<unsigned>(const std::string&) const;
template unsigned long Settings::get<unsigned long>(const std::string&) const;
template unsigned long long Settings::get<unsigned long long>(const std::string&) const;
template float Settings::get<float>(const std::string&) const;
template double Settings::get<double>(const std::string&) const;
template std::string Settings::get<std::string>(const std::string&) const;

// Looks the context up on every call, so the result follows the current context; the fallback
// never receives overrides.
const Settings& Settings::current() {
    static const Settings fallback;
    const Settings* running = Context::current().find<const Settings>();
    return running ? *running : fallback;
}

}  // namespace talon

#include "platform/core/Settings.h"

#include "platform/core/Content.h"

namespace talon {
namespace {

const Settings*& currentSettings() {
    static const Settings* s = nullptr;
    return s;
}

nlohmann::json sandboxNetwork() {
    return {{"fill", "always"}, {"load_delay_s", 0.5}, {"show_s", 3.0}, {"rewarded", "finished"}};
}

bool sameKind(const nlohmann::json& a, const nlohmann::json& b) {
    // A whole-number setting refuses fractions; a fractional one takes both.
    if (a.is_number() && b.is_number()) return a.is_number_float() || b.is_number_integer();
    return a.type() == b.type();
}

void merge(nlohmann::json& target, const nlohmann::json& schema, const nlohmann::json& overrides, const std::string& source,
           const std::string& at) {
    if (!overrides.is_object()) throw ContentError::at(source, at, "expected an object of settings");
    for (auto& [key, value] : overrides.items()) {
        std::string here = at + "/" + pointerKey(key);
        if (!schema.contains(key)) throw ContentError::at(source, here, "unknown setting");
        const auto& expected = schema[key];
        if (expected.is_object()) {
            merge(target[key], expected, value, source, here);
            continue;
        }
        if (!sameKind(expected, value))
            throw ContentError::at(source, here, std::string("expected ") + expected.type_name() + ", got " + value.type_name());
        target[key] = value;
    }
}

}  // namespace

const nlohmann::json& Settings::defaults() {
    static const nlohmann::json d = {
        {"package_id", "com.example.talon"},
        {"os_description", "Android OS 11 / API-30 (RP1A.200720.012)"},
        {"internet_reachable", true},
        {"ads_config_base_url", "file:content/ads/"},
        {"links", {{"rate_us", ""}, {"more_games", ""}, {"privacy_policy", ""}}},
        {"ads_sandbox", {{"admob", sandboxNetwork()}, {"facebook", sandboxNetwork()}, {"unityads", sandboxNetwork()}, {"applovin", sandboxNetwork()}}},
        {"analytics", {{"dependency_status", "available"}}},
        {"update", {{"result", "not_available"}}},
        {"physics", {{"queries_hit_triggers", false}}},
        {"http", {{"connect_timeout_s", 10}, {"total_timeout_s", 30}, {"stall_s", 15}, {"max_body_bytes", 16777216},
                  {"latency_s", 0.1}, {"jitter_s", 0.05}}},
        {"png", {{"max_width", 4096}, {"max_height", 4096}, {"max_pixels", 16777216}}},
        {"vungle", {{"app_id", ""}, {"placement_id_1", ""}, {"placement_id_2", ""}}},
        {"wall_clock", {{"start", ""}, {"utc_offset_minutes", 0}}},
    };
    return d;
}

Settings::Settings() : values_(defaults()) {}

void Settings::apply(const nlohmann::json& overrides, const std::string& source) {
    nlohmann::json next = values_;
    merge(next, defaults(), overrides, source, "");
    values_ = std::move(next);
}

void Settings::applyFile(const std::filesystem::path& file, const std::string& shownAs) { apply(readJsonFile(file, shownAs), shownAs); }

const nlohmann::json& Settings::at(const std::string& pointer) const { return values_.at(nlohmann::json::json_pointer(pointer)); }

const Settings& Settings::current() {
    static const Settings fallback;
    return currentSettings() ? *currentSettings() : fallback;
}

void Settings::setCurrent(const Settings* settings) { currentSettings() = settings; }

}  // namespace talon

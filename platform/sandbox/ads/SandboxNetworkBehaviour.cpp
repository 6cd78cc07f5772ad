/*
 * Validates a JSON change key by key and applies it as a whole, reporting the path and the
 * offending value on error.
 */
#include "platform/sandbox/ads/SandboxNetworkBehaviour.h"

#include "platform/core/ContentError.h"
#include "platform/core/Excerpt.h"

namespace talon {
namespace {

// Being noreturn, it lets callers use a value after their check without an else branch.
[[noreturn]] void refuse(const std::string& where, const std::string& key, const std::string& expected, const nlohmann::json& got) {
    throw ContentError(where + "/" + key + ": expected " + expected + ", got " + excerptOf(got));
}

// The type test comes first because get<double>() throws its own error on a non-number. The range
// is written as a negated "inside" test so that NaN, which fails both comparisons, is refused too.
double seconds(const nlohmann::json& value, const std::string& where, const std::string& key) {
    // A day bounds every delay, so a typo cannot park an ad for ever.
    if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= 86400)) refuse(where, key, "seconds from 0 to 86400", value);
    return value.get<double>();
}

}  // namespace

void SandboxNetworkBehaviour::apply(const nlohmann::json& change, const std::string& where) {
    if (!change.is_object()) throw ContentError(where + ": expected an object of \"fill\", \"load_delay_s\", \"show_s\" and \"rewarded\", got " + excerptOf(change));
    // Work on a copy, so a bad key leaves this object untouched. The copy includes the fill's
    // cursor: a change without "fill" carries on in the pattern where it was.
    SandboxNetworkBehaviour next = *this;
    for (const auto& [key, value] : change.items()) {
        if (key == "fill") {
            auto parsed = value.is_string() ? SandboxFill::parse(value.get<std::string>()) : std::nullopt;
            if (!parsed) refuse(where, key, "\"always\", \"never\" or a pattern of y and n", value);
            next.fill = *parsed;
        } else if (key == "load_delay_s") {
            next.loadDelaySeconds = seconds(value, where, key);
        } else if (key == "show_s") {
            next.showSeconds = seconds(value, where, key);
        } else if (key == "rewarded") {
            // A value that is not a string compares unequal to both words, so it is refused here
            // without a separate type check.
            if (value != "finished" && value != "skipped") refuse(where, key, "\"finished\" or \"skipped\"", value);
            next.rewardedFinished = value == "finished";
        } else {
            throw ContentError(where + "/" + pointerKey(key) + ": unknown key of an ad network (fill, load_delay_s, show_s or rewarded)");
        }
    }
    *this = std::move(next);
}

}  // namespace talon

/*
 * Converts the id record to and from a JSON object through one table that pairs each key with a
 * pointer to its member. Reading searches that table and writing walks it, so both directions
 * share the same names, and a new id needs a row there as well as a member.
 */
#include "ads/AdNetworkIDs.h"

#include "platform/core/Json.h"

#include <algorithm>

namespace talon {

const std::array<std::pair<std::string_view, AdNetworkIDs::Field>, 19>& AdNetworkIDs::fields() {
    // The size and the rows must change together: a table with fewer rows than 19 would still
    // compile and end in an empty name with a null member pointer.
    static const std::array<std::pair<std::string_view, Field>, 19> f{{
        {"ChartboostAppID", &AdNetworkIDs::ChartboostAppID},
        {"ChartboostAppSignature", &AdNetworkIDs::ChartboostAppSignature},
        {"AdmobAppID", &AdNetworkIDs::AdmobAppID},
        {"AdmobBannerAdUnitID", &AdNetworkIDs::AdmobBannerAdUnitID},
        {"AdmobInterstitialAdUnitID", &AdNetworkIDs::AdmobInterstitialAdUnitID},
        {"AdmobRewardedVideoAdUnitID", &AdNetworkIDs::AdmobRewardedVideoAdUnitID},
        {"AdmobNativeAdUnitID", &AdNetworkIDs::AdmobNativeAdUnitID},
        {"UnityadsAppID", &AdNetworkIDs::UnityadsAppID},
        {"ApplovinID", &AdNetworkIDs::ApplovinID},
        {"FacebookBannerId", &AdNetworkIDs::FacebookBannerId},
        {"FacebookInterstitialUnitId", &AdNetworkIDs::FacebookInterstitialUnitId},
        {"FacebookRewardedUnitId", &AdNetworkIDs::FacebookRewardedUnitId},
        {"FacebookNativeId", &AdNetworkIDs::FacebookNativeId},
        {"StartappApplicationId", &AdNetworkIDs::StartappApplicationId},
        {"KidozPubId", &AdNetworkIDs::KidozPubId},
        {"KidozSecToken", &AdNetworkIDs::KidozSecToken},
        {"VungleID", &AdNetworkIDs::VungleID},
        {"VunglePlacementId", &AdNetworkIDs::VunglePlacementId},
        {"VungleRewardedId", &AdNetworkIDs::VungleRewardedId},
    }};
    return f;
}

void FieldCodec<AdNetworkIDs>::read(AdNetworkIDs& out, const Json& j, ReadContext&) {
    if (!j.is_object()) throw FieldError("expected an object of network ids, got " + jsonTypeName(j));
    // Filled aside and moved into out after the last key has passed, so a FieldError leaves the
    // caller's record untouched. On success the whole record is replaced: an id missing from the
    // JSON becomes empty and does not keep its old value.
    AdNetworkIDs next;
    for (const auto& item : j.items()) {
        // Named, not bound: the analysis compiler (clang 14) cannot capture structured bindings.
        const std::string& key = item.key();
        const Json& value = item.value();
        const auto& fields = AdNetworkIDs::fields();
        // The match is exact, including case: "admobAppID" is refused with the path "/admobAppID".
        auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == key; });
        if (it == fields.end()) throw FieldError("unknown network id field", "/" + key);
        if (!value.is_string()) throw FieldError("expected a text, got " + jsonTypeName(value), "/" + key);
        next.*(it->second) = value.get<std::string>();
    }
    out = std::move(next);
}

void FieldCodec<AdNetworkIDs>::write(const AdNetworkIDs& v, Json& out) {
    out = Json::object();
    for (const auto& [name, field] : AdNetworkIDs::fields()) out[std::string(name)] = v.*field;
}

}  // namespace talon

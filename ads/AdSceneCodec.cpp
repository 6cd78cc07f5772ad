/*
 * Translates a placement record to and from JSON in three layers: the record, its optional ad-type
 * records and the optional list inside each of those. The templates receive the list as a key name
 * and a member pointer, so one pair of functions serves all four ad types. Null stands for absence
 * at both inner layers, and errors carry the path of the offending value.
 */
#include "ads/AdSceneCodec.h"

#include "platform/core/Json.h"

namespace talon {
namespace {

template <class Enum>
Json writeList(const std::optional<std::vector<Enum>>& list) {
    // An absent list becomes null while an empty one becomes [], so the two stay distinct through
    // a write and a read.
    if (!list) return nullptr;
    Json out = Json::array();
    for (Enum e : *list) out.push_back(static_cast<int>(e));
    return out;
}

template <class Enum>
std::optional<std::vector<Enum>> readList(const Json& j, const std::string& at) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_array()) throw FieldError("expected an array of whole numbers or null, got " + jsonTypeName(j), at);
    std::vector<Enum> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // The entry's position ends the error path: a text in second place of the interstitial
        // list is reported at /interstialScene/interstitialAndVideoDetails/1.
        if (!j[i].is_number_integer()) throw FieldError("expected a whole number, got " + jsonTypeName(j[i]), at + "/" + std::to_string(i));
        out.push_back(static_cast<Enum>(j[i].get<int>()));
    }
    return out;
}

template <class Record, class Enum>
Json writeRecord(const std::optional<Record>& record, const char* listName, std::optional<std::vector<Enum>> Record::*list) {
    if (!record) return nullptr;
    return Json{{listName, writeList((*record).*list)}};
}

template <class Record, class Enum>
std::optional<Record> readRecord(const Json& j, const std::string& at, const char* listName,
                                 std::optional<std::vector<Enum>> Record::*list) {
    // Null gives no record at all, whereas {} gives a record that exists with its list still
    // absent.
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw FieldError(std::string("expected {\"") + listName + "\": [...]} or null, got " + jsonTypeName(j), at);
    Record out;
    for (const auto& [key, value] : j.items()) {
        if (key != listName) throw FieldError(std::string("unknown key; expected \"") + listName + "\"", at + "/" + key);
        out.*list = readList<Enum>(value, at + "/" + key);
    }
    return out;
}

}  // namespace

void FieldCodec<AdScene>::read(AdScene& out, const Json& j, ReadContext&) {
    if (!j.is_object()) throw FieldError("expected a placement record object, got " + jsonTypeName(j));
    AdScene next;
    // A default AdScene already holds interstitial, rewarded and native records. They are cleared
    // first, because a key left out must read as absent and not as a record without a list. The
    // placement number has no such reset and stays 0 when its key is missing.
    next.interstialScene.reset();
    next.rewardedScene.reset();
    next.nativeAdScene.reset();
    for (const auto& [key, value] : j.items()) {
        const std::string at = "/" + key;
        if (key == "placeholderName") {
            if (!value.is_number_integer())
                throw FieldError("expected the whole-number value of a placement, got " + jsonTypeName(value), at);
            next.placeholderName = static_cast<AdsPlacement>(value.get<int>());
        } else if (key == "interstialScene") {
            next.interstialScene = readRecord(value, at, "interstitialAndVideoDetails", &InterstitialAds::interstitialAndVideoDetails);
        } else if (key == "rewardedScene") {
            next.rewardedScene = readRecord(value, at, "RewardedVideoDetails", &RewardedAds::RewardedVideoDetails);
        } else if (key == "bannerScene") {
            next.bannerScene = readRecord(value, at, "bannerDetail", &BannerAds::bannerDetail);
        } else if (key == "nativeAdScene") {
            next.nativeAdScene = readRecord(value, at, "NativeDetails", &NativeAds::NativeDetails);
        } else {
            throw FieldError("unknown key of a placement record", at);
        }
    }
    // Reached when every key was accepted; until then out keeps its former content, so a failed
    // read changes nothing.
    out = std::move(next);
}

void FieldCodec<AdScene>::write(const AdScene& v, Json& out) {
    // All five keys are written whatever the record holds, with null for a missing ad type, so
    // reading the result restores the same presence and absence.
    out = Json{
        {"placeholderName", static_cast<int>(v.placeholderName)},
        {"interstialScene", writeRecord(v.interstialScene, "interstitialAndVideoDetails", &InterstitialAds::interstitialAndVideoDetails)},
        {"rewardedScene", writeRecord(v.rewardedScene, "RewardedVideoDetails", &RewardedAds::RewardedVideoDetails)},
        {"bannerScene", writeRecord(v.bannerScene, "bannerDetail", &BannerAds::bannerDetail)},
        {"nativeAdScene", writeRecord(v.nativeAdScene, "NativeDetails", &NativeAds::NativeDetails)}};
}

}  // namespace talon

// The ad records: enumerations, placement records, the id record and the id list's layout.
#include "ads/AdNetworkIDs.h"
#include "ads/AdScene.h"
#include "ads/AdSceneCodec.h"
#include "ads/AdidsLayout.h"
#include "ads/DecimalText.h"
#include "ads/MyInterstitialAdsMediation.h"
#include "ads/MyNativeAdsMediation.h"
#include "ads/MyRewardedVideoAdsMediation.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace talon {
namespace {

// Serves records made of plain values: an object reference resolves to null, and a request for an
// asset fails the read.
struct NoReferences : ReadContext {
    SceneObject* findObject(std::string_view) override { return nullptr; }
    std::shared_ptr<void> findAsset(std::string_view, std::string_view) override { throw FieldError("no assets"); }
};

// Copies the names into owned strings in declaration order, so a whole table can be compared with
// an expected list in one check.
std::vector<std::pair<std::string, int>> named(std::span<const EnumeratorName> declared) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : declared) out.emplace_back(std::string(e.name), e.value);
    return out;
}

// Pins order and numbers together: ADMOBINTERSTITIAL is declared second but has the value 2, and
// FACEBOOKINTERSTITIAL comes sixth with 0. Renumbering by position would fail here.
TEST(AdRecordsTest, InterstitialValuesDoNotFollowTheirDeclarationOrder) {
    const std::vector<std::pair<std::string, int>> expected{{"EMPTY", -1},
                                                            {"ADMOBINTERSTITIAL", 2},
                                                            {"CHARTBOOST", 4},
                                                            {"UNITYADS", 1},
                                                            {"APPLOVININTERSTITIAL", 3},
                                                            {"FACEBOOKINTERSTITIAL", 0},
                                                            {"VUNGLEINTERSTITIAL", 5},
                                                            {"INTERSTITIAL_CROSSPROMO", 6}};
    EXPECT_EQ(named(myInterstitialAdsMediationNames), expected);
    for (const auto& [name, value] : expected) EXPECT_EQ(enumeratorText(myInterstitialAdsMediationNames, value), name);
    // The same number means different networks in different enumerations: 0 is Facebook for
    // interstitials but Unity Ads for rewarded videos, so values cannot be carried across.
    EXPECT_EQ(static_cast<int>(MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL), 0);
    EXPECT_EQ(static_cast<int>(MyRewardedVideoAdsMediation::UNITYADSREWARDEDVIDEO), 0);
    EXPECT_EQ(static_cast<int>(MyNativeAdsMediation::AdmobNative), 1);
}

// 7 lies just past the highest interstitial value, 6, so its digits are returned. The -1 case
// shows that a negative value with an enumerator still gets its name.
TEST(AdRecordsTest, ValuesWithoutAnEnumeratorReadAsTheirDigits) {
    EXPECT_EQ(enumeratorText(myInterstitialAdsMediationNames, 7), "7");
    EXPECT_EQ(enumeratorText(myRewardedVideoAdsMediationNames, 4), "4");
    EXPECT_EQ(enumeratorText(myNativeAdsMediationNames, -1), "EMPTY");
}

TEST(AdRecordsTest, AFreshPlacementRecordHasEmptyListsAndNoBanner) {
    AdScene scene;
    EXPECT_EQ(scene.placeholderName, AdsPlacement::MainMenu);
    // Has to be an ASSERT, since the lines below dereference all three. The lists inside are then
    // checked for being unset, which differs from being present with no entries.
    ASSERT_TRUE(scene.interstialScene && scene.rewardedScene && scene.nativeAdScene);
    EXPECT_FALSE(scene.interstialScene->interstitialAndVideoDetails);
    EXPECT_FALSE(scene.rewardedScene->RewardedVideoDetails);
    EXPECT_FALSE(scene.nativeAdScene->NativeDetails);
    EXPECT_FALSE(scene.bannerScene);
}

// Stores 7, which has no enumerator, next to UNITYADS (1) to show that the list is written as
// numbers and an unknown one survives the round trip.
TEST(AdRecordsTest, APlacementRecordReadsBackWhatItWrites) {
    AdScene scene;
    scene.placeholderName = AdsPlacement::onReward;
    scene.interstialScene->interstitialAndVideoDetails =
        std::vector<MyInterstitialAdsMediation>{MyInterstitialAdsMediation::UNITYADS, static_cast<MyInterstitialAdsMediation>(7)};
    // `back` starts out with a rewarded record of its own, so reading the null written for this
    // one has to clear it.
    scene.rewardedScene.reset();
    NoReferences ctx;
    AdScene back;
    FieldCodec<AdScene>::read(back, toJson(scene), ctx);
    EXPECT_EQ(toJson(back), toJson(scene));
    EXPECT_EQ(toJson(scene)["interstialScene"]["interstitialAndVideoDetails"], Json::array({1, 7}));
    EXPECT_TRUE(toJson(scene)["rewardedScene"].is_null());

    // A refused read must leave its target as it was: "list" is not a known key of the
    // interstitial record, and `back` still has to match the state noted here.
    AdScene kept = back;
    EXPECT_THROW(FieldCodec<AdScene>::read(back, Json{{"interstialScene", {{"list", Json::array()}}}}, ctx), FieldError);
    EXPECT_EQ(toJson(back), toJson(kept));
}

TEST(AdRecordsTest, TheIdRecordHasNineteenFieldsAndRefusesUnknownOnes) {
    const auto& fields = AdNetworkIDs::fields();
    // Checking the first, fifth and last names catches a field that was inserted or moved; the
    // count is checked through the JSON size below.
    EXPECT_EQ(fields.front().first, "ChartboostAppID");
    EXPECT_EQ(fields[4].first, "AdmobInterstitialAdUnitID");
    EXPECT_EQ(fields.back().first, "VungleRewardedId");
    NoReferences ctx;
    AdNetworkIDs ids;
    FieldCodec<AdNetworkIDs>::read(ids, Json{{"ApplovinID", "key"}}, ctx);
    EXPECT_EQ(ids.ApplovinID, "key");
    // Only ApplovinID was set, yet 19 keys come out, so unset ids are written as well.
    EXPECT_EQ(toJson(ids).size(), 19u);
    try {
        // Pairs a valid key with an unknown one. The error has to point at the unknown key.
        FieldCodec<AdNetworkIDs>::read(ids, Json{{"ApplovinID", "other"}, {"AdmobId", "x"}}, ctx);
        FAIL() << "an unknown id field was accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.where, "/AdmobId");
    }
    // The valid neighbour was not stored either: "key" remains, not "other".
    EXPECT_EQ(ids.ApplovinID, "key");
}

// Of the 20 entries, 15 feed a field and five (9, 10 and 17 to 19) are cached only.
TEST(AdRecordsTest, TheIdListLayoutMapsIndicesToFieldsAndCacheKeys) {
    // index -> receiving field, or "" for entries that are cached only.
    const std::vector<std::string> expected{"AdmobInterstitialAdUnitID",
                                            "AdmobRewardedVideoAdUnitID",
                                            "AdmobBannerAdUnitID",
                                            "AdmobNativeAdUnitID",
                                            "ApplovinID",
                                            "UnityadsAppID",
                                            "StartappApplicationId",
                                            "FacebookInterstitialUnitId",
                                            "FacebookRewardedUnitId",
                                            "",
                                            "",
                                            "ChartboostAppID",
                                            "ChartboostAppSignature",
                                            "VungleID",
                                            "VunglePlacementId",
                                            "AdmobAppID",
                                            "VungleRewardedId",
                                            "",
                                            "",
                                            ""};
    const auto& layout = adidsLayout();
    // Stops the test on a size mismatch, because the loop indexes `expected` by the layout's
    // positions.
    ASSERT_EQ(layout.size(), expected.size());
    for (std::size_t n = 0; n < layout.size(); ++n) {
        std::string field;
        // The layout holds member pointers, so the name is recovered by finding the same pointer
        // in fields(). Without a match the text stays empty, which is how a cached-only entry
        // shows up.
        for (const auto& [name, member] : AdNetworkIDs::fields())
            if (layout[n].field == member) field = std::string(name);
        EXPECT_EQ(field, expected[n]) << "index " << n;
    }
    // Attribute and field are independent: entry 10 has an attribute but no field, and entry 6 a
    // field but a null attribute.
    EXPECT_STREQ(layout[15].attribute, "AdmobAppID");
    EXPECT_STREQ(layout[10].attribute, "FacebookBannerId");
    EXPECT_EQ(layout[6].attribute, nullptr);
    // The key is the plain index after "ID_", without padding.
    EXPECT_EQ(adidsCacheKey(0), "ID_0");
    EXPECT_EQ(adidsCacheKey(12), "ID_12");
}

// Blanks may surround the number but not split it, so " 29" is read and "3 0" is not. One sign is
// allowed. 99999999999 exceeds a 32-bit int and gives no value instead of wrapping round.
TEST(AdRecordsTest, DecimalTextAllowsBlanksAndASign) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases{{"30", 30},
                                                                        {" 29", 29},
                                                                        {"31 ", 31},
                                                                        {"+5", 5},
                                                                        {"-12", -12},
                                                                        {"3x", std::nullopt},
                                                                        {"", std::nullopt},
                                                                        {"  ", std::nullopt},
                                                                        {"+-5", std::nullopt},
                                                                        {"3 0", std::nullopt},
                                                                        {"99999999999", std::nullopt}};
    // The quotes in the message make leading and trailing blanks visible when a case fails.
    for (const auto& [text, value] : cases) EXPECT_EQ(parseDecimalInt(text), value) << "\"" << text << "\"";
}

}  // namespace
}  // namespace talon

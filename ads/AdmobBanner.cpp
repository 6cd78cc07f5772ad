/*
 * Creates and loads AdMob banners of two independent kinds, each held in its own member, and takes
 * both down together. Only the positioned kind reads a layout from text or looks at the
 * controller's test switch.
 */
#include "ads/AdmobBanner.h"

#include "ads/AdTestIds.h"
#include "ads/AdsSequence.h"
#include "ads/DecimalText.h"
#include "platform/core/Log.h"
#include "platform/services/ads/AdMob.h"

#include <array>
#include <stdexcept>

namespace talon {
namespace {

std::array<int, 4> layoutOf(const std::vector<std::string>& items) {
    std::array<int, 4> out{};
    // Parsing stops at the first bad entry, and the error then quotes the whole list. Entries
    // after the fourth are ignored: "320", "50", "0", "100" gives 320 x 50 at (0, 100).
    bool ok = items.size() >= 4;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        auto value = parseDecimalInt(items[i]);
        ok = value.has_value();
        if (ok) out[i] = *value;
    }
    if (!ok) {
        std::string shown;
        for (const auto& item : items) shown += (shown.empty() ? "\"" : ", \"") + item + "\"";
        throw std::invalid_argument("banner layout: expected four whole numbers (width, height, x, y), got [" + shown + "]");
    }
    return out;
}

}  // namespace

void AdmobBanner::RequestBannerLoding(const std::string& adUnitId) {
    bannerViewloading = AdMob::current().createBanner(adUnitId, AdMobAdSize{0, 0, true}, AdMobBannerPosition{true, 0, 0});
    bannerViewloading->loadAd(AdRequest{});
}

void AdmobBanner::RequestBanner(const std::string& adUnitId, const std::optional<std::vector<std::string>>& BannerData) {
    adSize = AdMobAdSize{250, 50};
    std::string unit = adUnitId;
    AdMobBannerPosition position{false, 30, 250};
    if (AdsSequence::testAds()) {
        Log::info("Admob banner Test_Ads");
        // A supplied layout keeps the caller's unit even in test mode; the test unit is used with
        // the default layout alone.
        if (!BannerData) unit = AdTestIds::admobBanner;
    }
    if (BannerData) {
        // Parsed before createBanner, so a bad layout throws while bannerView still refers to the
        // previous banner. By then adSize has already gone back to 250 x 50.
        const auto layout = layoutOf(*BannerData);
        adSize = AdMobAdSize{layout[0], layout[1]};
        position = AdMobBannerPosition{false, layout[2], layout[3]};
    }
    bannerView = AdMob::current().createBanner(unit, adSize, position);
    bannerView->loadAd(AdRequest{});
}

void AdmobBanner::DestroyBanner() {
    Log::info("destroyed");
    // Either view is absent until its first request, so each is checked separately.
    if (bannerView) {
        bannerView->hide();
        bannerView->destroy();
    }
    if (bannerViewloading) {
        bannerViewloading->hide();
        bannerViewloading->destroy();
    }
}

}  // namespace talon

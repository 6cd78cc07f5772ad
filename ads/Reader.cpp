#include "ads/Reader.h"

#include "ads/AdsSequence.h"
#include "ads/ConfigBounds.h"
#include "ads/Icon_CrossPromo.h"
#include "ads/PromoPictureCache.h"
#include "ads/Promo_Image.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/Settings.h"
#include "platform/core/TypeRegistry.h"
#include "platform/net/NetSystem.h"
#include "platform/services/AppIdentity.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace talon {

// Root of the last document that parsed. A later failed download or parse leaves it in place, and
// getIDs works from it whenever it is called.
std::shared_ptr<const XmlElement> Reader::xmlObj;

namespace {

RunReset reset([] { Reader::xmlObj.reset(); });

/// The id attributes in the order a record copies them, with their index in the id list.
constexpr std::pair<const char*, int> kIdAttributes[] = {
    {"AdmobInterstitialAdUnitID", 0},
    {"AdmobRewardedVideoAdUnitID", 1},
    {"AdmobBannerAdUnitID", 2},
    {"AdmobNativeAdUnitID", 3},
    {"AdmobAppID", 15},
    {"ApplovinID", 4},
    {"UnityadsAppID", 5},
    {"FacebookInterstitialUnitId", 7},
    {"FacebookRewardedUnitId", 8},
    {"FacebookNativeId", 9},
    {"FacebookBannerId", 10},
};

/// The attribute's text, or nothing when the record does not carry it.
std::optional<std::string> optionalAttribute(const XmlElement& record, const char* name) { return record.attribute(name); }

/// The attribute's text; a record without it abandons the group.
std::string requiredAttribute(const XmlElement& record, const char* name) {
    auto text = optionalAttribute(record, name);
    // Only absence counts as missing; an attribute with empty text passes and becomes a list with
    // one empty item.
    if (!text) throw std::invalid_argument(std::string("IDs record without \"") + name + "\"");
    return *text;
}

/// Items dropped past ConfigBounds::kListItems while reading one document; logged once at its end.
std::size_t droppedListItems = 0;

/// The text cut at every ","; nothing trimmed, so "" is one empty item and "a, b" gives " b".
/// At most ConfigBounds::kListItems items; the rest are counted in droppedListItems.
std::vector<std::string> listOf(std::string_view text) {
    std::vector<std::string> items;
    for (;;) {
        const auto comma = text.find(',');
        if (items.size() == ConfigBounds::kListItems) {
            droppedListItems += 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
            return items;
        }
        items.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return items;
        text.remove_prefix(comma + 1);
    }
}

/// "N records past 16, ..." for what a document lost to its bounds; empty when it lost nothing.
std::string cutsText(const XmlCuts& parse, std::size_t records, std::size_t listItems) {
    std::string out;
    const auto add = [&](std::size_t n, const std::string& what) {
        if (n > 0) out += (out.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(records, "IDs records past the first " + std::to_string(ConfigBounds::kRecords));
    add(parse.children, "elements past " + std::to_string(ConfigBounds::kChildren) + " under one element");
    add(parse.attributes, "attributes past " + std::to_string(ConfigBounds::kAttributes) + " in one record");
    add(parse.values, "attribute values longer than " + std::to_string(ConfigBounds::kValueBytes) + " bytes");
    add(listItems, "list items past " + std::to_string(ConfigBounds::kListItems) + " in one list");
    return out;
}

/// "true" or "false" in any letter case, blanks around allowed.
bool booleanOf(std::string_view text) {
    // The cast matters: std::isspace is undefined for a negative value, which a plain char can
    // hold.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    // The message quotes the trimmed text in its original letter case. Anything else, such as "1"
    // or an empty text, ends here.
    throw std::invalid_argument("testAds: expected true or false, got \"" + std::string(text) + "\"");
}

// Throws instead of returning null, so the steps of a group can use the result directly and a
// missing controller ends that group.
AdsSequence& controller() {
    AdsSequence* ads = AdsSequence::instance.get();
    if (!ads) throw std::logic_error("no ad mediation controller is live to take the ad configuration");
    return *ads;
}

/// Runs one group of a record; a failure abandons the rest of that group only and the next group
/// runs. Nothing reaches the player; the log says which group of which record stopped and why.
void group(const std::string& where, const char* name, const std::function<void()>& steps) {
    // The second handler catches what does not derive from std::exception, so no kind of throw can
    // stop the groups that follow.
    try {
        steps();
    } catch (const std::exception& e) {
        Log::error(where + ": " + name + " abandoned: " + e.what());
    } catch (...) {
        Log::error(where + ": " + name + " abandoned");
    }
}

}  // namespace

void Reader::OnBegin() {
    seturl();
    // getIDs writes slots up to index 15 through at(), which throws past the end, so the list
    // needs at least 16 entries for a full record.
    Adids = AdIdList20(adidsCount);
}

void Reader::seturl() {
    // No separator is added, so the base address must bring its own. A package id of "demo.game"
    // asks for "demo.game.xml".
    url = Settings::current().get<std::string>("/ads_config_base_url") + AppIdentity::current().packageId() + ".xml";
    if (AppIdentity::current().internetReachable()) {
        SendRequest();
        // LoadRewarded reads this flag before each reload. It is set only here and below, so a
        // connection that changes later does not alter it until seturl runs again.
        AdsSequence::Internet_Available = true;
    } else {
        Log::info("Internet Not Available...");
        AdsSequence::Internet_Available = false;
    }
}

// The base address is a setting, so it may name a shipped file.
void Reader::SendRequest() { StartRoutine(WaitForRequest(Http::get(url, AddressOrigin::Settings))); }

Routine Reader::WaitForRequest(std::shared_ptr<HttpRequest> request) {
    co_await request;
    if (request->failed()) {
        Log::info("Error");
        Log::error("ad configuration: " + request->error() + "; using the fallback configuration");
        AdsSequence& ads = controller();
        ads.InspectorInterstitialAdsInit_Withoutnet();
        ads.InspectorRewardAdsInit_Withoutnet();
        ads.InspectorNativeAdsInit_Withoutnet();
        ads.AdsIdsInit_withoutNet();
        co_return;
    }
    auto text = std::make_shared<const std::string>(request->text());
    // The document is the server's text: its size is logged, never the text itself.
    Log::info("ad configuration " + url + ": " + std::to_string(text->size()) + " bytes");
    auto result = std::make_shared<std::variant<XmlDocument, XmlError>>(XmlError{});
    const XmlLimits limits{ConfigBounds::kChildren, ConfigBounds::kAttributes, ConfigBounds::kValueBytes};
    // A real document parses in microseconds, in this frame; a large one (tens of milliseconds
    // for 16 MB) is parsed off the frame and read once it is back.
    if (text->size() <= ConfigBounds::kParsedInFrameBytes) {
        *result = XmlDocument::parse(*text, limits);
    } else {
        auto work = BackgroundWork::current().run([text, result, limits] { *result = XmlDocument::parse(*text, limits); });
        co_await work;
        if (!work->failure().empty()) {
            Log::error("ad configuration " + url + ": cannot be parsed: " + work->failure() + "; nothing configured");
            co_return;
        }
    }
    const auto& parsed = *result;
    if (const auto* error = std::get_if<XmlError>(&parsed)) {
        Log::error("ad configuration " + url + (error->refused ? ": refused at " : ": not well-formed XML at ") + error->message() +
                   "; nothing configured");
        co_return;
    }
    xmlObj = std::get<XmlDocument>(parsed).root;
    // However many records the document holds, its pictures share one cap.
    PromoPictureCache::beginDocument(url, isFileUrl(url) ? AddressOrigin::Settings : AddressOrigin::Download);
    droppedListItems = 0;
    getIDs();
    const std::size_t records = xmlObj->childrenNamed("IDs").size();
    const std::size_t droppedRecords = records > ConfigBounds::kRecords ? records - ConfigBounds::kRecords : 0;
    if (const std::string cut = cutsText(std::get<XmlDocument>(parsed).cuts, droppedRecords, droppedListItems); !cut.empty())
        Log::error("ad configuration " + url + ": past the bounds of a document, dropped " + cut);
}

void Reader::getIDs() {
    const std::vector<const XmlElement*> records = xmlObj ? xmlObj->childrenNamed("IDs") : std::vector<const XmlElement*>{};
    Log::info("IDs records: " + std::to_string(records.size()));
    for (std::size_t n = 0; n < std::min(records.size(), ConfigBounds::kRecords); ++n) {
        const XmlElement& record = *records[n];
        const std::string where = "ad configuration " + url + ": IDs record " + std::to_string(n + 1);
        group(where, "test switch", [&] {
            auto text = optionalAttribute(record, "testAds");
            if (!text) return;
            const bool on = booleanOf(*text);
            controller().Test_Ads = on;
            Log::info(std::string("Test_Ads ") + (on ? "true" : "false"));
        });
        group(where, "sequences and ids", [&] {
            AdsSequence& ads = controller();
            ads.InspectorInterstitialAdsInit(listOf(requiredAttribute(record, "MainMenu")), 0);
            ads.InspectorInterstitialAdsInit(listOf(requiredAttribute(record, "OnSuccess")), 1);
            ads.InspectorInterstitialAdsInit(listOf(requiredAttribute(record, "OnFailure")), 2);
            ads.InspectorInterstitialAdsInit(listOf(requiredAttribute(record, "LoadingScene1")), 4);
            ads.InspectorRewardAdsInit(listOf(requiredAttribute(record, "onReward")), 3);
            ads.InspectorNativeAdsInit(listOf(requiredAttribute(record, "onNative")), 3);
            for (const auto& [name, index] : kIdAttributes)
                if (auto id = optionalAttribute(record, name)) Adids.at(static_cast<std::size_t>(index)) = std::move(id);
            ads.AdsIdsInit(Adids);
        });
        group(where, "full-size promotions", [&] {
            const auto storeLinks = listOf(requiredAttribute(record, "storeLink"));
            const auto imgLinks = listOf(requiredAttribute(record, "imgLinks"));
            Promo_Image* promo = Promo_Image::ins.get();
            if (!promo) throw std::logic_error("no full-size promotion is live");
            promo->PromoLinks(storeLinks, imgLinks);
        });
        group(where, "icon promotions", [&] {
            const auto storeLinks = listOf(requiredAttribute(record, "IconStoreLinks"));
            const auto imgLinks = listOf(requiredAttribute(record, "IconImgLinks"));
            Icon_CrossPromo* icons = Icon_CrossPromo::ins.get();
            if (!icons) throw std::logic_error("no icon promotion is live");
            icons->PromoLinks(storeLinks, imgLinks);
        });
        group(where, "API-level limit", [&] {
            if (auto text = optionalAttribute(record, "apiLevel")) controller().ApiLevel(*text);
        });
        group(where, "banner layout", [&] {
            if (auto text = optionalAttribute(record, "BannerData")) controller().bannerData(listOf(*text));
        });
    }
}

void Reader::Register() {
    TypeRegistry::instance()
        .add<Reader>("Reader")
        .state("url", &Reader::url)
        .handler("seturl", &Reader::seturl)
        .handler("SendRequest", &Reader::SendRequest)
        .handler("getIDs", &Reader::getIDs);
}

}  // namespace talon

// The ads9 fixture content through the ad fixture's runtime, configured from documents served on
// a loopback port.
#pragma once

#include "ads/AdsSequence.h"
#include "ads/Icon_CrossPromo.h"
#include "ads/Promo_Image.h"
#include "platform/media/Png.h"
#include "tests/ads/AdsFixture.h"
#include "tests/ads/ConfigServer.h"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace talon::test {

/// Attribute name and text of one "IDs" record, in document order.
using Attributes = std::vector<std::pair<std::string, std::string>>;

class ConfigTest : public AdsTest {
protected:
    static constexpr const char* kDocumentPath = "/AdsXML/com.example.talon.xml";

    /// Every attribute of a record: sequences, ids, both promotion pairs, limit and layout.
    Attributes fullRecord() const {
        return {{"testAds", "false"},
                {"MainMenu", "ADMOBINTERSTITIAL"},
                {"OnSuccess", "UNITYADS"},
                {"OnFailure", "APPLOVININTERSTITIAL"},
                {"LoadingScene1", "FACEBOOKINTERSTITIAL"},
                {"onReward", "ADMOBREWARDEDVIDEO"},
                {"onNative", "AdmobNative"},
                {"AdmobInterstitialAdUnitID", "am-inter"},
                {"AdmobRewardedVideoAdUnitID", "am-reward"},
                {"AdmobBannerAdUnitID", "am-banner"},
                {"AdmobNativeAdUnitID", "am-native"},
                {"AdmobAppID", "am-app"},
                {"ApplovinID", "al-key"},
                {"UnityadsAppID", "unity-game"},
                {"FacebookInterstitialUnitId", "fb-inter"},
                {"FacebookRewardedUnitId", "fb-reward"},
                {"FacebookNativeId", "fb-native"},
                {"FacebookBannerId", "fb-banner"},
                {"storeLink", "market://a,market://b"},
                {"imgLinks", server.url("/pics/a.png") + "," + server.url("/pics/b.png")},
                {"IconStoreLinks", "market://i0,market://i1,market://i2"},
                {"IconImgLinks", server.url("/icons/i0.png") + "," + server.url("/icons/i1.png") + "," + server.url("/icons/i2.png")},
                {"apiLevel", "35"},
                {"BannerData", "320,50,10,20"}};
    }
    static Attributes without(Attributes record, const std::string& name) {
        std::erase_if(record, [&](const auto& a) { return a.first == name; });
        return record;
    }
    static Attributes with(Attributes record, const std::string& name, const std::string& value) {
        for (auto& [key, text] : record)
            if (key == name) {
                text = value;
                return record;
            }
        record.emplace_back(name, value);
        return record;
    }
    /// A document whose root `root` holds one "IDs" element per record.
    static std::string document(const std::vector<Attributes>& records, const std::string& root = "Ads") {
        std::string out = "<?xml version=\"1.0\"?>\n<" + root + ">\n";
        for (const auto& record : records) {
            out += "  <IDs";
            for (const auto& [name, text] : record) out += " " + name + "=\"" + escaped(text) + "\"";
            out += "/>\n";
        }
        return out + "</" + root + ">\n";
    }
    static std::string escaped(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '"')
                out += "&quot;";
            else
                out += c;
        }
        return out;
    }

    /// A solid picture of `width` x `height` pixels as PNG bytes.
    static std::string picture(int width, int height, std::uint8_t red = 200) {
        Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)};
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = red;
        const auto png = Png::encode(image);
        return std::string(png.begin(), png.end());
    }
    /// Serves the pictures `fullRecord` links.
    void servePictures() {
        server.serve("/pics/a.png", picture(8, 4, 10), 200, "image/png");
        server.serve("/pics/b.png", picture(8, 4, 20), 200, "image/png");
        for (const char* icon : {"/icons/i0.png", "/icons/i1.png", "/icons/i2.png"}) server.serve(icon, picture(4, 4), 200, "image/png");
    }

    /// A runtime over the ads9 fixture, its configuration fetched from this test's server unless
    /// `settings` names another address.
    void boot(nlohmann::json settings = nlohmann::json::object()) {
        if (!settings.contains("ads_config_base_url")) settings["ads_config_base_url"] = server.url("/AdsXML/");
        bootOn("tests/fixtures/ads9/content", settings);
    }

    /// Boots, loads the start-up scene and runs its first frame.
    void start(const nlohmann::json& settings = nlohmann::json::object()) {
        boot(settings);
        runtime->start("Startup");
        frame();
    }

    /// Serves `xml` as the package's document, starts, and runs frames until the reader is done
    /// with it (read, fallen back, or refused).
    AdsSequence& configure(const std::string& xml, const nlohmann::json& settings = nlohmann::json::object()) {
        server.serve(kDocumentPath, xml, 200, "application/xml");
        start(settings);
        EXPECT_TRUE(waitFor([&] { return readerDone(); })) << "the reader never finished";
        return controller();
    }
    bool readerDone() const {
        for (const auto& line : infos)
            if (line.starts_with("IDs records: ") || line == "Error") return true;
        for (const auto& line : errors)
            if (line.starts_with("ad configuration")) return true;
        return false;
    }
    AdsSequence& controller() {
        EXPECT_TRUE(AdsSequence::instance);
        return *AdsSequence::instance;
    }

    /// Runs frames, letting real time pass for the loopback transfers, until `done` holds.
    bool waitFor(const std::function<bool()>& done, double realSeconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    /// The interstitial list of placement `p`, as values; null when absent.
    nlohmann::json interstitials(int p) {
        const auto& list = controller().scenesArray.at(static_cast<std::size_t>(p)).interstialScene->interstitialAndVideoDetails;
        return listJson(list);
    }
    nlohmann::json rewarded(int p) {
        return listJson(controller().scenesArray.at(static_cast<std::size_t>(p)).rewardedScene->RewardedVideoDetails);
    }
    nlohmann::json natives(int p) {
        return listJson(controller().scenesArray.at(static_cast<std::size_t>(p)).nativeAdScene->NativeDetails);
    }
    template <class E>
    static nlohmann::json listJson(const std::optional<std::vector<E>>& list) {
        if (!list) return nullptr;
        nlohmann::json out = nlohmann::json::array();
        for (E e : *list) out.push_back(static_cast<int>(e));
        return out;
    }

    bool loggedError(const std::string& part) const {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }

    ConfigServer server;
};

}  // namespace talon::test

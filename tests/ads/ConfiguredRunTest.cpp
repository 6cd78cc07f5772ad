// Headless runs through the talon command from the source folder: the shipped content configured
// from its own document, with its promotion pictures downloaded, cached and shown; the fixture
// level's revive paid by a rewarded video and its success screen's interstitials chosen by
// rotation; and the fallback when the configuration address points at a closed port.
#include "platform/media/Png.h"
#include "tests/support/TalonRun.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace talon::test {
namespace {

using nlohmann::json;
using testing_support::TalonRun;

// Each test calls `run` once and then judges the finished run from outside: by its exit status,
// its trace records, the values its scenario inspected and the files left in its data folder.
// `run` has to come first, because `output`, `errorLines` and `ads` read the results kept in the
// `talon` member. The status and the number of inspections are asserted before the inspections are
// indexed, so a run that stopped early ends the test with its output printed. Expected values come
// from the shipped document where they can, and otherwise from literals that have to be changed
// together with it.
class ConfiguredRunTest : public ::testing::Test {
protected:
    /// Runs `talon run` narrated from the source folder on scenario SCENARIO of the ads9 fixture
    /// and the content folder CONTENT (relative to the source folder); returns the exit status.
    int run(const std::string& scenario, const std::string& content, std::vector<std::string> extra = {}) {
        // The flag goes in front of the caller's own arguments. `extra` is a copy, so the caller's
        // list is untouched.
        extra.insert(extra.begin(), "--narrate");
        return talon.command({"run", "tests/fixtures/ads9/scenarios/" + scenario, "--content", content}, TalonRun::source(), extra);
    }
    /// Everything the last run printed: the narration, then stderr.
    std::string output() const { return talon.stdoutText() + talon.stderrText(); }
    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        for (const auto& r : talon.records("log"))
            if (r["level"] == "error") out.push_back(r["text"]);
        return out;
    }
    /// "network kind action" of every ad record with one of `actions`, in order.
    std::vector<std::string> ads(const std::vector<std::string>& actions) const {
        std::vector<std::string> out;
        for (const auto& r : talon.records("ad"))
            if (std::find(actions.begin(), actions.end(), r["action"]) != actions.end())
                out.push_back(r["network"].get<std::string>() + " " + r["kind"].get<std::string>() + " " + r["action"].get<std::string>());
        return out;
    }
    static std::string shippedDocument() {
        std::ifstream in(TalonRun::source() / "content/ads/com.example.talon.xml");
        // The default-made second iterator marks the end of the stream, so the whole file is read.
        // The tests compare its length with the byte count the run logs, which keeps that check
        // valid when the document is edited.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    /// A loopback port nothing listens on.
    static int closedPort() {
        // The port in the zeroed address is 0, which asks the system to choose a free one. The
        // socket never listens, and it is closed before the number is returned.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("cannot bind a loopback port");
        // `bind` does not write the chosen port back into `address`, so it has to be asked for.
        // `length` goes in as the size of the buffer and comes back as the size used.
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        // The port is held in network byte order and is turned round for use in a URL.
        return ntohs(address.sin_port);
    }

    TalonRun talon;
};

TEST_F(ConfiguredRunTest, TheShippedGameIsConfiguredFromItsDocumentAndShowsItsPromotions) {
    ASSERT_EQ(run("shipped.json", "content"), 0) << output();
    EXPECT_TRUE(
        talon.logged("ad configuration file:ads/com.example.talon.xml: " + std::to_string(shippedDocument().size()) + " bytes", "info"))
        << "the shipped document was read";
    // The streamed message is evaluated only when the check fails, so `front` is not called on an
    // empty list.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
    EXPECT_TRUE(talon.records("error").empty());

    const auto seen = talon.inspections();
    ASSERT_EQ(seen.size(), 4u);
    const json& config = seen[0];
    // A value of 31 proves that the document was used: the fallback configuration gives 30, as the
    // closed-port test below expects.
    EXPECT_EQ(config["@AdsSequence#AdsSequence.apiLevelXml"], 31);
    EXPECT_EQ(config["@AdsSequence#AdsSequence.BannerValus"], json({"320", "50", "800", "0"}));
    EXPECT_EQ(config["@AdsSequence#AdsSequence.scenesArray"][1]["interstialScene"]["interstitialAndVideoDetails"], json({2, 1, 3, 0}));
    EXPECT_EQ(config["@AdsSequence#AdsSequence.scenesArray"][3]["rewardedScene"]["RewardedVideoDetails"], json({1, 0, 2}));
    EXPECT_EQ(config["pref:string:ID_0"], "ca-app-pub-1234567890123456/1111111111");
    EXPECT_EQ(config["pref:string:ImageName_0"], "forest_fox.png");
    EXPECT_EQ(config["pref:string:IconImageName_2"], "icon_shark.png");
    const auto inits = ads({"init"});
    // `ads` joins its fields with single spaces, so " banner " with both spaces matches the kind
    // alone. Banner records are left out so that each network counts once.
    EXPECT_EQ(std::count_if(inits.begin(), inits.end(), [](const std::string& r) { return r.find(" banner ") == std::string::npos; }), 6)
        << "the six networks";
    for (const char* picture : {"forest_fox.png", "ocean_orca.png", "icon_owl.png", "icon_wolf.png", "icon_shark.png"}) {
        std::ifstream in(talon.dataDir() / "pictures" / picture, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NO_THROW(Png::decode(bytes)) << picture << " is cached as PNG";
    }

    const json& menu = seen[1];
    EXPECT_EQ(menu["scene"], "MainMenu");
    EXPECT_EQ(menu["AdsManager/Promotions/InlinePromo:active"], true) << "the banner panel shows the inline promotion";
    EXPECT_EQ(menu["Canvas/Menu/MainPanel/IconSlot/Icon:active"], true);
    // Which icon comes up is not fixed, so its index is read from the run and used to look up the
    // expected link. An index outside the three links makes `at` throw, which fails the test.
    const int icon = menu["@Show_IconPromo#Show_IconPromo.storeLinkNo"];
    const std::vector<std::string> iconLinks{"market://details?id=com.example.nightowl", "market://details?id=com.example.greywolf",
                                             "market://details?id=com.example.reefshark"};
    const json& full = seen[2];
    EXPECT_EQ(full["AdsManager/Promotions/InterstPromo:active"], true) << "the load-screen placement is the full-screen promotion";
    EXPECT_EQ(full["AdsManager/Promotions/InlinePromo:active"], false) << "the banner panel closed with the menu";
    // Either picture may have been chosen. The check is that the store link belongs to the one on
    // screen.
    const std::string shown = full["AdsManager/Promotions/InterstPromo#Image.sprite"];
    EXPECT_EQ(full["@Promo_Image#Promo_Image.Interst_storeLink"],
              shown == "forest_fox.png" ? "market://details?id=com.example.forestfox" : "market://details?id=com.example.oceanorca");
    std::vector<std::string> opened;
    for (const auto& r : talon.records("url")) opened.push_back(r["address"]);
    // The order matters: the icon was clicked in the menu, before the full-screen promotion.
    EXPECT_EQ(opened,
              (std::vector<std::string>{iconLinks.at(static_cast<std::size_t>(icon)), full["@Promo_Image#Promo_Image.Interst_storeLink"]}));
    EXPECT_EQ(seen[3]["AdsManager/Promotions/InterstPromo:active"], false) << "closed";
    EXPECT_EQ(seen[3]["scene"], "GamePlay");
}

TEST_F(ConfiguredRunTest, ARewardedVideoPaysTheReviveAndTheSuccessScreenRotates) {
    ASSERT_EQ(run("level.json", "tests/fixtures/ads9/content"), 0) << output();
    EXPECT_TRUE(
        talon.logged("ad configuration file:ads/com.example.talon.xml: " + std::to_string(shippedDocument().size()) + " bytes", "info"));
    const auto seen = talon.inspections();
    ASSERT_EQ(seen.size(), 4u);
    // The whole object is compared, so an extra or missing key fails as well. The time scale is 0
    // while the revive panel is open and back at 1 in the next inspection.
    EXPECT_EQ(seen[1], (json{{"Canvas/RevivePnl:active", true}, {"timescale", 0.0}}));
    EXPECT_EQ(seen[2], (json{{"Canvas/RevivePnl:active", false}, {"timescale", 1.0}, {"Bird#GamePlay.choice", 1}}))
        << "revived after the video";
    EXPECT_NE(talon.stdoutText().find("Revived after a video"), std::string::npos);

    // Filtering on "show" and "reward" leaves out records such as "init". The sequence is exact,
    // so an additional ad anywhere in the run would fail the test.
    EXPECT_EQ(ads({"show", "reward"}),
              (std::vector<std::string>{"admob rewarded show", "admob rewarded reward", "admob interstitial show", "unityads video show"}))
        << "the revive's video, then the success screen's first entry, then its second by rotation";
    EXPECT_EQ(seen[3]["@AdsSequence#AdsSequence.sceneNumb"][1], 1);
    EXPECT_EQ(seen[3]["@AdsSequence#AdsSequence.Sub_scene"][1], 1);
    EXPECT_TRUE(talon.logged("False", "info")) << "the second request took its rotation step";
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(ConfiguredRunTest, AClosedPortGivesTheFallbackConfiguration) {
    const int port = closedPort();
    // The stream is a temporary that is closed at the end of this statement, so the settings are
    // on disk before the run reads them. The inner braces make a key and value pair, which gives a
    // JSON object and not an array.
    std::ofstream(talon.folder() / "closed.json")
        << json{{"ads_config_base_url", "http://127.0.0.1:" + std::to_string(port) + "/AdsXML/"}}.dump();
    ASSERT_EQ(run("shipped.json", "content", {"--settings", (talon.folder() / "closed.json").string()}), 0) << output();
    EXPECT_TRUE(talon.logged("Error", "info"));
    const auto errors = errorLines();
    // Exactly one error is expected, and it has to name both the address that failed and the
    // fallback. The plain "Error" line is logged at info level and so is not counted here.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("127.0.0.1:" + std::to_string(port)), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("using the fallback configuration"), std::string::npos);
    const json config = talon.inspections().at(0);
    // In the fallback each placement has four interstitial entries, and the rewarded list is 0 to
    // 3 in plain order, unlike the 1, 0, 2 of the document.
    for (const auto& scene : config["@AdsSequence#AdsSequence.scenesArray"])
        EXPECT_EQ(scene["interstialScene"]["interstitialAndVideoDetails"].size(), 4u);
    EXPECT_EQ(config["@AdsSequence#AdsSequence.scenesArray"][3]["rewardedScene"]["RewardedVideoDetails"], json({0, 1, 2, 3}));
    EXPECT_EQ(config["@AdsSequence#AdsSequence.apiLevelXml"], 30);
    // A preference that was never written is inspected as null, which differs from an empty
    // string.
    EXPECT_EQ(config["pref:string:ImageName_0"], nullptr) << "no promotion was handed over";
    EXPECT_TRUE(ads({"show"}).empty());
    for (const auto& r : talon.records("ad")) EXPECT_EQ(r["unit"], "") << "a fresh device has no cached ids: " << r.dump();
}

}  // namespace
}  // namespace talon::test

// The configuration reader: the request address, the records and their six groups, lists cut at
// every comma, the fallback after a failed download, and documents that configure nothing.
#include "ads/Reader.h"
#include "tests/ads/ConfigFixture.h"

namespace talon::test {
namespace {

using nlohmann::json;

using ReaderTest = ConfigTest;

// Each test serves an XML document from a local server, starts the controller and, unless the
// device is offline, waits for the Reader to finish before looking at what reached the consumers.
// The records under the root are applied in order, and each is split into groups that fail
// separately, so one bad value does not stop the others. A failed download leads to the fallback
// lists, whereas a document that cannot be parsed or has no usable records leaves the starting
// values alone. The helpers interstitials(), rewarded() and natives() give a placement's list as
// numbers, or null if none was set.
TEST_F(ReaderTest, ACompleteRecordConfiguresEveryConsumer) {
    servePictures();
    const std::string xml = document({fullRecord()});
    AdsSequence& ads = configure(xml);
    EXPECT_EQ(server.hits(kDocumentPath), 1) << "base address + package identifier + \".xml\"";
    EXPECT_EQ(component<Reader>("AdsManager").url, server.url(kDocumentPath));
    EXPECT_TRUE(AdsSequence::Internet_Available);
    EXPECT_FALSE(logged(xml)) << "the response's text is never logged whole";
    EXPECT_TRUE(logged("ad configuration " + server.url(kDocumentPath) + ": " + std::to_string(xml.size()) + " bytes"));
    EXPECT_TRUE(logged("IDs records: 1"));

    // The numbers are the values of the network enumerations: for interstitials 0 is Facebook, 1
    // Unity Ads, 2 AdMob and 3 AppLovin.
    EXPECT_EQ(interstitials(0), json({2}));
    EXPECT_EQ(interstitials(1), json({1}));
    EXPECT_EQ(interstitials(2), json({3}));
    EXPECT_EQ(interstitials(3), nullptr) << "no document sets placement 3's interstitials";
    EXPECT_EQ(interstitials(4), json({0}));
    EXPECT_EQ(rewarded(3), json({1}));
    EXPECT_EQ(natives(3), json({1}));
    EXPECT_EQ(Prefs::getString("ID_0"), "am-inter");
    EXPECT_EQ(Prefs::getString("ID_15"), "am-app");
    EXPECT_EQ(Prefs::getString("ID_10"), "fb-banner");
    EXPECT_TRUE(Prefs::hasKey("ID_19")) << "every entry is cached, absent ones as empty text";
    EXPECT_EQ(adsWith("init").size(), 6u) << "the six networks";
    EXPECT_EQ(ads.apiLevelXml, 35);
    EXPECT_EQ(ads.BannerValus, (std::vector<std::string>{"320", "50", "10", "20"}));
    EXPECT_EQ(component<Promo_Image>("AdsManager/Promotions/FullSize").store_Ids, (std::vector<std::string>{"market://a", "market://b"}));
    EXPECT_EQ(Prefs::getString("IconStoreLink2"), "market://i2");
    EXPECT_EQ(Prefs::getString("imgLink1"), server.url("/pics/b.png"));
    ASSERT_TRUE(Reader::xmlObj);
    EXPECT_EQ(Reader::xmlObj->name, "Ads");
}

// The sequences are read one after another and the ids come last, so a missing attribute stops
// everything behind it in the group but keeps what was already set. Without OnFailure, placement 0
// has its list while placement 2 and the rewarded and native lists stay unset. Without onNative
// all sequences before it are in place, yet the ids are still not reached and no network starts.
TEST_F(ReaderTest, AMissingSequenceEndsItsGroupOnly) {
    struct Case {
        const char* missing;
        // The expected lists for each missing attribute; null means that the list was never set,
        // which differs from a list holding 0.
        json placement0, placement2, rewarded3, native3;
    };
    const Case cases[] = {
        {"MainMenu", nullptr, nullptr, nullptr, nullptr},
        {"OnFailure", json({2}), nullptr, nullptr, nullptr},
        {"onNative", json({2}), json({3}), json({1}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        AdsSequence& ads = configure(document({without(fullRecord(), c.missing)}));
        EXPECT_EQ(interstitials(0), c.placement0);
        EXPECT_EQ(interstitials(2), c.placement2);
        EXPECT_EQ(rewarded(3), c.rewarded3);
        EXPECT_EQ(natives(3), c.native3);
        EXPECT_FALSE(Prefs::hasKey("ID_0")) << "no id is copied or cached";
        EXPECT_TRUE(adsWith("init").empty()) << "no network is initialised";
        // The limit, banner values and icon links belong to other groups and are applied even
        // though this one was abandoned.
        EXPECT_EQ(ads.apiLevelXml, 35) << "the later groups still run";
        EXPECT_TRUE(ads.BannerValus.has_value());
        EXPECT_TRUE(component<Icon_CrossPromo>("AdsManager/Promotions/Icons").store_Ids.has_value());
        EXPECT_TRUE(loggedError(": IDs record 1: sequences and ids abandoned: IDs record without \"" + std::string(c.missing) + "\""));
    }
}

// The blank after a comma stays part of the next name, so " UNITYADS" matches nothing and becomes
// 0. Empty text is still one entry and gives a list with a single 0, and two commas in a row give
// a 0 between their neighbours: 1, 0, 3.
TEST_F(ReaderTest, ListsAreCutAtEveryCommaWithNothingTrimmed) {
    const std::pair<const char*, json> cases[] = {
        {"ADMOBINTERSTITIAL, UNITYADS", json({2, 0})},
        {"ADMOBINTERSTITIAL,UNITYADS", json({2, 1})},
        {"", json({0})},
        {"UNITYADS,,APPLOVININTERSTITIAL", json({1, 0, 3})},
        {"admobinterstitial", json({0})},
        {"INTERSTITIAL_CROSSPROMO,7", json({6, 7})},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        configure(document({with(fullRecord(), "MainMenu", text)}));
        EXPECT_EQ(interstitials(0), expected);
    }
    // The banner values are cut in the same way, so both keep their leading blank.
    configure(document({with(fullRecord(), "BannerData", " 300, 40")}));
    EXPECT_EQ(controller().BannerValus, (std::vector<std::string>{" 300", " 40"}));
}

// Blanks around the word are ignored, unlike in the network lists. Each value gets a record of its
// own, and a later valid one replaces an earlier one, while an unreadable one such as "maybe"
// leaves the switch where it was. The digit 1 does not count as true.
TEST_F(ReaderTest, TheTestSwitchTakesTrueOrFalseInAnyCase) {
    // The content starts the controller with Test_Ads false.
    const std::pair<std::vector<const char*>, bool> cases[] = {
        {{"TRUE"}, true}, {{" True "}, true}, {{"maybe"}, false}, {{"TRUE", "maybe"}, true}, {{"true", "FALSE"}, false}, {{"1"}, false},
    };
    for (const auto& [values, expected] : cases) {
        SCOPED_TRACE(values.back());
        std::vector<Attributes> records;
        for (const char* v : values) records.push_back(with(fullRecord(), "testAds", v));
        AdsSequence& ads = configure(document(records));
        EXPECT_EQ(ads.Test_Ads, expected);
        EXPECT_EQ(interstitials(0), json({2})) << "a bad switch abandons its own group only";
    }
}

// Surrounding blanks are allowed, but the whole text must be an integer: "31.5" is refused, not
// cut to 31, and "3O" ends in a letter. A refused value leaves the starting limit of 30 or, as
// with "33" followed by "x", the one set by the earlier record.
TEST_F(ReaderTest, AnApiLevelThatIsNotADecimalIntegerKeepsTheLimit) {
    const std::pair<std::vector<const char*>, int> cases[] = {
        {{"31"}, 31}, {{" 29 "}, 29}, {{"3O"}, 30}, {{""}, 30}, {{"31.5"}, 30}, {{"33", "x"}, 33},
    };
    for (const auto& [values, expected] : cases) {
        SCOPED_TRACE(values.back());
        std::vector<Attributes> records;
        for (const char* v : values) records.push_back(with(fullRecord(), "apiLevel", v));
        EXPECT_EQ(configure(document(records)).apiLevelXml, expected);
    }
}

TEST_F(ReaderTest, ALaterRecordWinsAndKeepsTheIdsItLacks) {
    // The second record lacks two ids but has all sequences, since a missing sequence would end
    // the group before any id was read.
    Attributes second = with(without(without(fullRecord(), "AdmobAppID"), "UnityadsAppID"), "MainMenu", "UNITYADS");
    second = with(second, "AdmobInterstitialAdUnitID", "am-inter-2");
    configure(document({fullRecord(), second}));
    EXPECT_TRUE(logged("IDs records: 2"));
    EXPECT_EQ(interstitials(0), json({1}));
    EXPECT_EQ(Prefs::getString("ID_0"), "am-inter-2");
    EXPECT_EQ(Prefs::getString("ID_15"), "am-app") << "kept from the first record";
    EXPECT_EQ(Prefs::getString("ID_5"), "unity-game");
    const auto inits = adsWith("init");
    // The ids are handed over once per record and not once per document, so the AdMob interstitial
    // is started with the first id and again with the second.
    EXPECT_EQ(std::count(inits.begin(), inits.end(), AdRecord{"admob", "interstitial", "init", "am-inter"}), 1);
    EXPECT_EQ(std::count(inits.begin(), inits.end(), AdRecord{"admob", "interstitial", "init", "am-inter-2"}), 1) << "initialised again";
}

TEST_F(ReaderTest, AFailedDownloadTakesTheFallbackAndNeverReachesTheParser) {
    // The 500 response carries a complete, valid document. If the status were ignored it would
    // configure everything, so the missing "IDs records: 1" line proves that the body was not
    // parsed.
    const std::pair<int, std::string> cases[] = {{404, ""}, {500, document({fullRecord()})}};
    for (const auto& [status, body] : cases) {
        SCOPED_TRACE(status);
        server.serve(kDocumentPath, body, status, "application/xml");
        start();
        ASSERT_TRUE(waitFor([&] { return readerDone(); }));
        EXPECT_TRUE(logged("Error"));
        EXPECT_TRUE(loggedError("HTTP " + std::to_string(status)));
        EXPECT_FALSE(logged("IDs records: 1"));
        // The 404 case has an empty body, which leaves no text to look for in the log.
        if (!body.empty()) {
            EXPECT_FALSE(logged(body)) << "the error body is not read as a document";
        }
        // Four interstitial entries per placement mark the fallback: the full record gives one,
        // and gives placement 3 none.
        for (int p = 0; p < 5; ++p) EXPECT_EQ(interstitials(p).size(), 4u) << "placement " << p;
        EXPECT_EQ(rewarded(3), json({0, 1, 2, 3}));
        EXPECT_EQ(natives(3), json({0, 1}));
        EXPECT_TRUE(adsWith("init").empty()) << "a device that never downloaded has no cached ids";
        // The flag tells whether the network was reachable at the start, so a failed request does
        // not clear it.
        EXPECT_TRUE(AdsSequence::Internet_Available);
    }
}

// The first two documents are well-formed, but records count only as direct children of the root
// and only under the exact name IDs. The rest are refused as a whole: even where a complete record
// precedes the error, as with text after the root, none of it is applied. Entity declarations are
// refused too.
TEST_F(ReaderTest, DocumentsThatConfigureNothing) {
    const std::pair<const char*, std::string> cases[] = {
        {"root named IDs",
         "<IDs MainMenu=\"UNITYADS\" OnSuccess=\"UNITYADS\" OnFailure=\"UNITYADS\" LoadingScene1=\"UNITYADS\""
         " onReward=\"UNITYADSREWARDEDVIDEO\" onNative=\"AdmobNative\" apiLevel=\"40\"/>"},
        {"records below a child", "<Ads><Group><IDs MainMenu=\"UNITYADS\" apiLevel=\"40\"/></Group><ids apiLevel=\"40\"/></Ads>"},
        {"unclosed tag", "<Ads><IDs MainMenu=\"UNITYADS\" apiLevel=\"40\"></Ads>"},
        {"mismatched tag", "<Ads><IDs apiLevel=\"40\"></Ad></IDs>"},
        {"empty", ""},
        {"two roots", "<Ads><IDs apiLevel=\"40\"/></Ads><Ads><IDs apiLevel=\"41\"/></Ads>"},
        {"undefined entity", "<Ads><IDs apiLevel=\"40\" storeLink=\"&bogus;\"/></Ads>"},
        {"text after the root", "<Ads><IDs apiLevel=\"40\"/></Ads>more"},
        {"duplicate attribute", "<Ads><IDs apiLevel=\"40\" apiLevel=\"41\"/></Ads>"},
        {"entity declarations", "<!DOCTYPE Ads [<!ENTITY l \"40\">]><Ads><IDs apiLevel=\"&l;\"/></Ads>"},
        {"bad encoding declaration", "<?xml version=\"1.0\" encoding=\"bogus-8\"?><Ads><IDs apiLevel=\"40\"/></Ads>"},
    };
    for (const auto& [what, xml] : cases) {
        SCOPED_TRACE(what);
        AdsSequence& ads = configure(xml);
        for (int p = 0; p < 5; ++p) EXPECT_EQ(interstitials(p), nullptr);
        EXPECT_EQ(rewarded(3), nullptr);
        // The documents carry levels of 40 or 41, so a limit still at 30 shows that no record was
        // applied.
        EXPECT_EQ(ads.apiLevelXml, 30);
        // The download itself succeeded, so bad content does not bring in the fallback lists.
        EXPECT_FALSE(logged("Error")) << "no fallback";
    }
    EXPECT_TRUE(loggedError("ad configuration " + server.url(kDocumentPath) + ": not well-formed XML"));
}

TEST_F(ReaderTest, OfflineAtStartNothingIsFetchedOrConfigured) {
    // The document is available on purpose: with no hits on the server, it was the offline check
    // that prevented the request and not a missing page.
    server.serve(kDocumentPath, document({fullRecord()}));
    start({{"internet_reachable", false}});
    run(2);
    EXPECT_TRUE(logged("Internet Not Available..."));
    EXPECT_FALSE(AdsSequence::Internet_Available);
    EXPECT_EQ(server.totalHits(), 0);
    EXPECT_EQ(interstitials(0), nullptr);
    // Being offline is not treated as a failed download, so the fallback is not taken either and
    // the lists stay unset.
    EXPECT_FALSE(logged("Error"));
    EXPECT_TRUE(adsWith("init").empty());
}

}  // namespace
}  // namespace talon::test

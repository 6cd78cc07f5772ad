// Cross-promotion: pictures downloaded one at a time and cached once per index as PNG in the
// picture folder, names from the link that never leave it, the full-size and icon choices, click
// flags.
#include "ads/PromoPictureCache.h"
#include "ads/Show_IconPromo.h"
#include "platform/core/BackgroundWork.h"
#include "platform/net/NetSystem.h"
#include "platform/storage/StorageSystem.h"
#include "platform/ui/Button.h"
#include "tests/ads/ConfigFixture.h"

namespace talon::test {
namespace {

using nlohmann::json;

// The tests hand picture links over, either through a served configuration document or directly
// through `PromoLinks`, and then check the three places where the result shows: the preferences,
// the picture folder and the promotion objects on screen. An `ImageName_` or `IconImageName_`
// preference ties an index to its cached file. Downloads take real time beside the frames, so a
// test has to wait for these names, or for the whole pass through `handOver`, before it looks at
// the cache. Icon slots belong to the "Screens" scene, which `openScreens` loads.
class CrossPromotionTest : public ConfigTest {
protected:
    Promo_Image& promo() { return component<Promo_Image>("AdsManager/Promotions/FullSize"); }
    Icon_CrossPromo& icons() { return component<Icon_CrossPromo>("AdsManager/Promotions/Icons"); }
    // Only the full-size pair is removed. The three icon links stay in the record, which matters
    // to tests that count errors or use icon indices.
    Attributes withoutPromotions() const { return without(without(fullRecord(), "storeLink"), "imgLinks"); }
    /// Configured and every picture of the full record cached.
    void cached(const json& settings = json::object()) {
        // The pictures have to be served before `configure`, because the configuration starts the
        // downloads and an unknown path would be answered with 404.
        servePictures();
        configure(document({fullRecord()}), settings);
        ASSERT_TRUE(waitFor([] {
            for (const char* key : {"ImageName_0", "ImageName_1", "IconImageName_0", "IconImageName_1", "IconImageName_2"})
                if (Prefs::getString(key).empty()) return false;
            return true;
        }));
    }
    /// Hands the pictures at `paths` over to the full-size promotion and runs frames until the
    /// download pass has fetched and dealt with the last one.
    void handOver(const std::vector<std::string>& paths) {
        std::vector<std::string> stores, links;
        for (const auto& p : paths) {
            stores.push_back("market://" + std::to_string(stores.size()));
            links.push_back(server.url(p));
        }
        // Requests made earlier, such as the one for the configuration document, are already in
        // the total. With 5 hits before and two paths, the wait below needs at least 7.
        const int before = server.totalHits();
        promo().PromoLinks(stores, links);
        ASSERT_TRUE(waitFor([&] {
            // All three conditions are needed. The server counts a request before its answer goes
            // out, so the hits alone would be too early. The client can also be idle between two
            // downloads, so idleness alone would not show that the last one had been made.
            return server.totalHits() >= before + static_cast<int>(paths.size()) && NetSystem::current().client().activeCount() == 0 &&
                BackgroundWork::current().pendingCount() == 0;
        }));
    }
    Image cachedPicture(const std::string& name) const {
        auto bytes = PromoPictureCache::folder().readFile(name);
        // Throwing with the name makes a missing file fail the test clearly, where reading the
        // empty optional would be undefined.
        if (!bytes) throw std::runtime_error("no cached " + name);
        return Png::decode(*bytes);
    }
    /// Every file under the test's folder, as paths relative to it.
    std::vector<std::string> filesUnderWorkDir() const {
        std::vector<std::string> out;
        // The walk starts at the test's folder and not at the data folder, so a file written
        // beside the data folder is found too. Directories are left out, and the sort is there
        // because the order of a directory walk is unspecified.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(workDir))
            if (!entry.is_directory()) out.push_back(std::filesystem::relative(entry.path(), workDir).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    void openScreens() {
        runtime->engine().loadScene("Screens");
        frames(2);
    }
};

TEST_F(CrossPromotionTest, PicturesAreCachedOncePerIndexAndShownFromTheCache) {
    servePictures();
    configure(document({fullRecord()}));
    EXPECT_FALSE(promo().showPopUp(1)) << "nothing can show before its download has finished";
    // Pictures are downloaded one at a time, so waiting for the name of index 1 covers index 0 as
    // well.
    ASSERT_TRUE(waitFor([] { return !Prefs::getString("ImageName_1").empty(); }));
    EXPECT_EQ(Prefs::getString("ImageName_0"), "a.png");
    EXPECT_EQ(Prefs::getString("ImageName_1"), "b.png");
    EXPECT_EQ(cachedPicture("a.png").width, 8);
    EXPECT_EQ(server.hits("/pics/a.png"), 1);

    ASSERT_TRUE(promo().showPopUp(1));
    const SceneObject& full = object("AdsManager/Promotions/InterstPromo");
    EXPECT_TRUE(full.activeSelf());
    // The pick is random, so the expected picture and link are derived from `random_No`. An
    // argument of 1 uses the full-screen object, while 0 uses the inline one, as later tests show.
    const std::string shown = full.getComponent<UiImage>()->sprite->name();
    EXPECT_EQ(shown, promo().random_No == 0 ? "a.png" : "b.png");
    EXPECT_EQ(promo().Interst_storeLink, promo().random_No == 0 ? "market://a" : "market://b");
    ASSERT_TRUE(full.getComponent<Button>()->Click());
    EXPECT_EQ(urls, std::vector<std::string>{promo().Interst_storeLink});
    promo().destroyInterstPromo();
    EXPECT_FALSE(full.activeSelf());
}

TEST_F(CrossPromotionTest, NothingShowsBeforeTheFirstHandOverOfTheRun) {
    start({{"internet_reachable", false}});
    // The file and its name are planted as an earlier run would have left them. With the network
    // unreachable no links are handed over, and the cached picture alone is not enough to show
    // anything.
    PromoPictureCache::folder().writeFileAtomically("a.png", picture(4, 4));
    Prefs::setString("ImageName_0", "a.png");
    EXPECT_FALSE(promo().showPopUp(0));
    EXPECT_FALSE(object("AdsManager/Promotions/InlinePromo").activeSelf());
}

TEST_F(CrossPromotionTest, AReplacedPictureKeepsTheOldCachedFile) {
    cached();
    server.serve("/pics/c.png", picture(2, 2), 200, "image/png");
    handOver({"/pics/c.png"});
    EXPECT_EQ(server.hits("/pics/c.png"), 1) << "downloaded again, and discarded";
    // The link of index 0 is replaced, but the index already has a cached name and keeps it. The
    // new picture is therefore fetched without being stored, and "a.png" stays on screen.
    EXPECT_EQ(Prefs::getString("imgLink0"), server.url("/pics/c.png"));
    EXPECT_EQ(Prefs::getString("ImageName_0"), "a.png");
    EXPECT_FALSE(PromoPictureCache::folder().exists("c.png"));
    ASSERT_TRUE(promo().showPopUp(0));
    EXPECT_EQ(object("AdsManager/Promotions/InlinePromo").getComponent<UiImage>()->sprite->name(), "a.png");
}

TEST_F(CrossPromotionTest, TwoLinksWithTheSameLastSegmentShareOneFile) {
    configure(document({withoutPromotions()}));
    // The different widths tell the two downloads apart: index 0 writes "p.png" 8 pixels wide,
    // then index 1 overwrites it with one 16 wide.
    server.serve("/x/p.png", picture(8, 8), 200, "image/png");
    server.serve("/y/p.png", picture(16, 2), 200, "image/png");
    handOver({"/x/p.png", "/y/p.png"});
    EXPECT_EQ(Prefs::getString("ImageName_0"), "p.png");
    EXPECT_EQ(Prefs::getString("ImageName_1"), "p.png");
    EXPECT_EQ(cachedPicture("p.png").width, 16) << "the later index's download wins";
}

TEST_F(CrossPromotionTest, ANameFromTheLinkNeverLeavesTheDataFolder) {
    configure(document({withoutPromotions()}));
    // Every path now answers with a valid picture, so a missing name can only come from the name
    // check and not from a failed download or decode.
    server.serveAnyPath(picture(4, 4));
    // The last segments are empty, ".", "..", "a%2F..", 256 letters (one more than the 255 bytes
    // common file systems allow) and a name with a backslash. Only index 3 is accepted: its "%2F"
    // is kept as three ordinary characters, where decoding it would make a path separator.
    const std::vector<std::string> links{"/pics/",        "/pics/.", "/pics/..", "/pics/a%2F..", "/pics/" + std::string(256, 'n'),
                                         "/pics/a\\b.png"};
    handOver(links);
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i]);
        EXPECT_EQ(Prefs::getString("ImageName_" + std::to_string(i)), i == 3 ? "a%2F.." : "");
    }
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("is not a plain file name") != std::string::npos; }),
              5)
        << "each refused name is logged";
    // Paths are relative to the test's folder, so each allowed one begins with the data folder's
    // own name. Matching "prefs.db" as a prefix also admits files whose names extend it.
    const std::string data = dataDir.filename().string() + "/";
    for (const auto& file : filesUnderWorkDir())
        EXPECT_TRUE(file.starts_with(data + "pictures/") || file.starts_with(data + "prefs.db") || file == data + "talon.lock") << file;
    EXPECT_TRUE(std::filesystem::exists(dataDir / "pictures" / "a%2F..")) << "a plain name, kept as it is, inside the folder";
}

TEST_F(CrossPromotionTest, APictureThatDoesNotDecodeOrIsTooLargeIsSkippedUntilTheNextHandOver) {
    // The width limit of 32 is what makes the 64-pixel picture too large, while the 4-pixel one
    // used later passes.
    configure(document({withoutPromotions()}), {{"png", {{"max_width", 32}}}});
    // The three links fail at different stages: the first in decoding, although it is served as
    // "image/png", the second at the size limit and the third at the HTTP status.
    server.serve("/pics/bad.png", "GIF89a not a png", 200, "image/png");
    server.serve("/pics/wide.png", picture(64, 8), 200, "image/png");
    server.serve("/pics/gone.png", "", 404);
    handOver({"/pics/bad.png", "/pics/wide.png", "/pics/gone.png"});
    for (const char* key : {"ImageName_0", "ImageName_1", "ImageName_2"}) EXPECT_EQ(Prefs::getString(key), "") << key;
    EXPECT_TRUE(loggedError("promotion picture " + server.url("/pics/bad.png") + ": not cached"));
    EXPECT_TRUE(loggedError("over the limit"));
    EXPECT_TRUE(loggedError("HTTP 404"));
    EXPECT_FALSE(PromoPictureCache::folder().exists("wide.png"));

    // Index 0 was left without a name, so a new hand-over of the same link tries again and now
    // succeeds.
    server.serve("/pics/bad.png", picture(4, 4), 200, "image/png");
    handOver({"/pics/bad.png"});
    EXPECT_EQ(Prefs::getString("ImageName_0"), "bad.png");
}

TEST_F(CrossPromotionTest, AFailedWriteKeepsNoNameSoTheNextHandOverCachesIt) {
    configure(document({withoutPromotions()}));
    // A directory that is not empty stands where the picture should go, so a file cannot be put in
    // its place and the write fails although the download succeeds.
    std::filesystem::create_directories(dataDir / "pictures" / "a.png" / "in-the-way");
    server.serve("/pics/a.png", picture(4, 4), 200, "image/png");
    handOver({"/pics/a.png"});
    EXPECT_EQ(Prefs::getString("ImageName_0"), "") << "no name without its file";
    EXPECT_TRUE(loggedError("promotion picture " + server.url("/pics/a.png") + ": not cached"));
    std::filesystem::remove_all(dataDir / "pictures" / "a.png");
    handOver({"/pics/a.png"});
    EXPECT_EQ(Prefs::getString("ImageName_0"), "a.png");
    EXPECT_EQ(cachedPicture("a.png").width, 4);
}

TEST_F(CrossPromotionTest, APictureListShorterThanTheStoreListStopsTheHandOver) {
    configure(document({withoutPromotions()}));
    // The exception comes after part of the work: both store links and the one picture link are
    // already in the preferences, as the next checks show, but no download has begun.
    EXPECT_THROW(promo().PromoLinks({"market://a", "market://b"}, {server.url("/pics/a.png")}), std::invalid_argument);
    EXPECT_EQ(Prefs::getString("storeLink1"), "market://b");
    EXPECT_EQ(Prefs::getString("imgLink0"), server.url("/pics/a.png"));
    run(1);
    EXPECT_EQ(server.hits("/pics/a.png"), 0) << "no download started";
}

TEST_F(CrossPromotionTest, AFullScreenPickWithoutAStoreLinkShowsNothing) {
    configure(document({withoutPromotions()}));
    server.serve("/pics/a.png", picture(4, 4), 200, "image/png");
    handOver({"/pics/a.png"});
    // `PromoLinks` was given one store link and one picture. Adding a picture here, with its
    // cached name below, makes index 1 a possible pick that has no store link.
    promo().img_Links->push_back(server.url("/pics/a.png"));  // a picture beyond the store links
    Prefs::setString("ImageName_1", "a.png");
    int refused = 0;
    // Picks are random, so the loop repeats until both cases are practically certain. If the two
    // were equally likely, forty rounds would miss index 1 about once in 10^12 runs.
    for (int i = 0; i < 40; ++i) {
        const bool shown = promo().showPopUp(1);
        EXPECT_EQ(shown, promo().random_No == 0);
        if (!shown) {
            ++refused;
            EXPECT_FALSE(object("AdsManager/Promotions/InterstPromo").activeSelf()) << "false means nothing went on screen";
        }
        // Closing after each round keeps a promotion shown earlier from being mistaken for one
        // shown by a refused pick.
        promo().destroyInterstPromo();
    }
    EXPECT_GT(refused, 0);
}

TEST_F(CrossPromotionTest, AStoreLinkThatIsNotThereIsLoggedOnceAndOpensNothing) {
    configure(document({withoutPromotions()}));
    // The record holds three icon links, 0 to 2, so 7 is out of range, and -1 stands for no
    // promotion picked. Three rounds show that a repeated request does not log again.
    for (int i = 0; i < 3; ++i) {
        icons().playLink(7);
        promo().random_No = -1;
        promo().playLink();
    }
    EXPECT_TRUE(urls.empty());
    const auto lines = [&](const std::string& text) { return std::count(errors.begin(), errors.end(), text); };
    EXPECT_EQ(lines("Icon_CrossPromo on \"AdsManager/Promotions/Icons\": store_Ids has no store link 7 to open"), 1)
        << ::testing::PrintToString(errors);
    EXPECT_EQ(lines("Promo_Image on \"AdsManager/Promotions/FullSize\": store_Ids has no store link for promotion -1"), 1);
}

TEST_F(CrossPromotionTest, AfterEveryIconWasClickedASlotShowsNothing) {
    cached();
    for (int i = 0; i < 3; ++i) Prefs::setInt("IconImageclick_" + std::to_string(i), 1);
    openScreens();
    object("Canvas/IconSlotA").setActive(true);
    frame();
    EXPECT_FALSE(object("Canvas/IconSlotA/Icon").activeSelf());
    // All three icons are flagged as clicked, so the first activation meets each of them and logs
    // three lines before giving up. The second activation adds a single line, which makes four.
    EXPECT_EQ(loggedCount("Clicked"), 3);
    object("Canvas/IconSlotA").setActive(false);
    object("Canvas/IconSlotA").setActive(true);
    frame();
    EXPECT_EQ(loggedCount("Clicked"), 4) << "once as many clicked icons were met as there are links, one try only";
    EXPECT_FALSE(object("Canvas/IconSlotA/Icon").activeSelf());
}

TEST_F(CrossPromotionTest, IconsNeverRepeatAndTheSlotCreatedLastRecordsTheChoice) {
    cached();
    openScreens();
    object("Canvas/IconSlotA").setActive(true);
    object("Canvas/IconSlotB").setActive(true);
    frame();
    auto& a = component<Show_IconPromo>("Canvas/IconSlotA");
    auto& b = component<Show_IconPromo>("Canvas/IconSlotB");
    EXPECT_EQ(Show_IconPromo::ins.get(), &b);
    // From here on slot A has to keep this number, because every later choice is recorded on slot
    // B, including those made when A is activated.
    const int shownOnA = a.storeLinkNo;
    int previous = Icon_CrossPromo::current_No;
    for (int i = 0; i < 12; ++i) {
        object("Canvas/IconSlotA").setActive(false);
        object("Canvas/IconSlotA").setActive(true);
        // Three icons are available, so a choice that differs from the last one always exists. The
        // single-link case is tested separately below.
        EXPECT_NE(Icon_CrossPromo::current_No, previous);
        previous = Icon_CrossPromo::current_No;
        EXPECT_EQ(b.storeLinkNo, previous) << "recorded on the slot created last";
        EXPECT_EQ(a.storeLinkNo, shownOnA);
    }
    ASSERT_TRUE(component<Button>("Canvas/IconSlotA/Icon").Click());
    // The click follows the number stored on slot A and not the latest choice, so both the opened
    // link and the clicked flag belong to `shownOnA`.
    EXPECT_EQ(urls, std::vector<std::string>{"market://i" + std::to_string(shownOnA)});
    EXPECT_EQ(Prefs::getInt("IconImageclick_" + std::to_string(shownOnA)), 1);
}

TEST_F(CrossPromotionTest, WithOneIconLinkTheIndexStaysZero) {
    server.serve("/icons/solo.png", picture(4, 4), 200, "image/png");
    // `with` replaces the text of an attribute that is already there, so the record keeps its
    // order and ends up with one icon link and one icon picture.
    Attributes record = with(with(fullRecord(), "IconStoreLinks", "market://solo"), "IconImgLinks", server.url("/icons/solo.png"));
    configure(document({record}));
    ASSERT_TRUE(waitFor([] { return !Prefs::getString("IconImageName_0").empty(); }));
    openScreens();
    // With a single link there is no other icon to change to, so each activation has to show index
    // 0 again instead of hiding the slot or searching on.
    for (int i = 0; i < 4; ++i) {
        object("Canvas/IconSlotA").setActive(true);
        EXPECT_EQ(component<Show_IconPromo>("Canvas/IconSlotA").storeLinkNo, 0);
        EXPECT_TRUE(object("Canvas/IconSlotA/Icon").activeSelf());
        object("Canvas/IconSlotA").setActive(false);
    }
}

}  // namespace
}  // namespace talon::test

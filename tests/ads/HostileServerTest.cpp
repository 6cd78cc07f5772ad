// The configuration server as an attacker would run it: picture links that name the game's own
// files or local files, redirects to local files, and documents with thousands of pictures.
#include "ads/PromoPictureCache.h"
#include "platform/core/BackgroundWork.h"
#include "platform/net/NetSystem.h"
#include "platform/storage/StorageSystem.h"
#include "tests/ads/ConfigFixture.h"

#include <fstream>

namespace talon::test {
namespace {

// Serves configuration documents with unusual links, sizes and counts, then checks what reaches
// the preferences, the picture folder, the log and the server's hit counters. A test usually
// alters the fixture's full record, hands it to configure() through document(), and lets settled()
// run frames until the downloads and picture jobs are gone before it looks at files. Two tests
// destroy the runtime and open the store directly, so they judge what is on disk and not what a
// running game remembers.
class HostileServerTest : public ConfigTest {
protected:
    Promo_Image& promo() { return component<Promo_Image>("AdsManager/Promotions/FullSize"); }
    // The four picture lists are taken out so that a test puts back only the pictures it counts;
    // the fixture's own links would add downloads and shift the expected numbers.
    Attributes withoutPromotions() const {
        return without(without(without(without(fullRecord(), "storeLink"), "imgLinks"), "IconStoreLinks"), "IconImgLinks");
    }
    /// Runs frames until no download and no picture work is left.
    bool settled() {
        // Both counts are needed: a download that has ended may have left picture work behind, and
        // waiting for the client alone could let a test look for a file that is not written yet.
        return waitFor([] { return NetSystem::current().client().activeCount() == 0 && BackgroundWork::current().pendingCount() == 0; });
    }
    static std::string bytesOf(const std::filesystem::path& file) {
        // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as
        // empty text.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(HostileServerTest, PictureLinksNamingTheGamesFilesStayInThePictureFolder) {
    const std::vector<std::string> names = {"prefs.db", "prefs.db-wal", "prefs.db-shm", "analytics.jsonl"};
    std::string stores, links;
    for (const auto& name : names) {
        server.serve("/evil/" + name, picture(4, 4), 200, "image/png");
        // The comma goes in front of every item but the first, so neither list has an empty item
        // and store link i keeps its pairing with picture link i. That i is also the number in the
        // ImageName_ key checked below.
        stores += std::string(stores.empty() ? "" : ",") + "market://" + name;
        links += std::string(links.empty() ? "" : ",") + server.url("/evil/" + name);
    }
    configure(document({with(with(withoutPromotions(), "storeLink", stores), "imgLinks", links)}));
    StorageSystem::current().currency().setFunds("coins", 777);
    frame();
    // Read before settled(), so that anything the remaining downloads do to the analytics file
    // shows up as a difference in bytes.
    const std::string analyticsBefore = bytesOf(dataDir / "analytics.jsonl");
    ASSERT_TRUE(settled());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(Prefs::getString("ImageName_" + std::to_string(i)), names[i]);
        EXPECT_TRUE(std::filesystem::exists(dataDir / "pictures" / names[i]));
    }
    EXPECT_EQ(bytesOf(dataDir / "analytics.jsonl"), analyticsBefore);
    // Commits keep reaching the store, and the next start reads it.
    StorageSystem::current().currency().setFunds("coins", 778);
    frame();
    // The runtime goes first, so the store opened next reads the file and shares nothing with a
    // live game. A result of 777 would mean that the change made after the downloads was lost.
    runtime.reset();
    auto store = PreferencesStore::open(dataDir / "prefs.db");
    EXPECT_EQ(store->getInt("currency.coins"), 778);
}

TEST_F(HostileServerTest, NothingDownloadedCanReadALocalFile) {
    const auto secret = workDir / "secret.txt";
    // The stream is a temporary: it closes at the end of the statement, so the text is on disk
    // before any link can lead to it.
    std::ofstream(secret) << "root:SECRET-HASH";
    server.serve("/pics/ok.png", picture(4, 4), 200, "image/png");
    server.redirect("/pics/to-file.png", "file://" + secret.string());
    // Index 0 names the local file directly, index 1 reaches it through a redirect, and index 2 is
    // an ordinary picture that must still arrive after the two refusals.
    const std::string links = "file://" + secret.string() + "," + server.url("/pics/to-file.png") + "," + server.url("/pics/ok.png");
    configure(document({with(with(withoutPromotions(), "storeLink", "market://a,market://b,market://c"), "imgLinks", links)}));
    ASSERT_TRUE(settled());
    EXPECT_EQ(Prefs::getString("ImageName_0"), "");
    EXPECT_EQ(Prefs::getString("ImageName_1"), "");
    EXPECT_EQ(Prefs::getString("ImageName_2"), "ok.png") << "the rest of the list goes on";
    EXPECT_FALSE(std::filesystem::exists(dataDir / "pictures" / "secret.txt"));
    // The search is case-sensitive. A message may name the link to secret.txt, but the upper-case
    // word comes from the file's text.
    for (const auto& line : errors) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;

    // A configuration document redirected to a local file falls back, and its text is never logged.
    server.redirect(kDocumentPath, "file://" + secret.string());
    start();
    ASSERT_TRUE(waitFor([&] { return readerDone(); }));
    EXPECT_TRUE(logged("Error")) << "the fallback configuration";
    for (const auto& line : infos) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(HostileServerTest, ADocumentWithThousandsOfPicturesDownloadsOnlyItsCap) {
    server.serveAnyPath(picture(2, 2));
    std::vector<Attributes> records;
    // Each record brings three pictures under names of its own, 1200 in all, so no download is
    // spared by a shared name. Even 16 applied records would ask for 48, far above the cap of 6
    // set below.
    for (int r = 0; r < 400; ++r) {
        const std::string n = std::to_string(r);
        records.push_back(with(with(with(with(withoutPromotions(), "storeLink", "market://" + n + "a,market://" + n + "b"), "imgLinks",
                                         server.url("/p/" + n + "a.png") + "," + server.url("/p/" + n + "b.png")),
                                    "IconStoreLinks", "market://i" + n),
                               "IconImgLinks", server.url("/i/" + n + ".png")));
    }
    configure(document(records), {{"promo", {{"max_pictures", 6}}}, {"http", {{"max_running", 2}}}});
    EXPECT_LE(NetSystem::current().client().runningCount(), 2u);
    ASSERT_TRUE(settled());
    // The document is fetched from the same server, so its own hits are subtracted before the
    // pictures are counted.
    EXPECT_EQ(server.totalHits() - server.hits(kDocumentPath), 6) << "pictures past the cap are never fetched";
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("the rest are not downloaded") != std::string::npos; }),
              1)
        << "what is dropped is logged once";
}

// A document that would write millions of preference rows, hold a frame for seconds and make
// every later start slow: lists of 20,000 items, hundreds of records and attributes, a 1 MiB id.
TEST_F(HostileServerTest, ADocumentStoresOnlyWhatItsBoundsAllow) {
    // The store list comes to 288,889 bytes: 180,000 of prefixes, 88,890 of digits and 19,999
    // commas. That is over 17 times the 16 KiB checked below, so its length alone rules it out.
    std::string manyStores, manyLinks;
    for (int i = 0; i < 20000; ++i) {
        manyStores += (i ? ",market://" : "market://") + std::to_string(i);
        manyLinks += (i ? ",http://127.0.0.1:9/" : "http://127.0.0.1:9/") + std::to_string(i);
    }
    Attributes first =
        with(with(with(withoutPromotions(), "storeLink", manyStores), "imgLinks", manyLinks), "AdmobAppID", std::string(1 << 20, 'x'));
    for (int a = 0; a < 300; ++a) first.emplace_back("extra" + std::to_string(a), "1");
    std::vector<Attributes> records{first};
    for (int r = 0; r < 200; ++r) records.push_back(with(withoutPromotions(), "apiLevel", std::to_string(r)));
    configure(document(records));

    std::size_t links = 0;
    // Walks the stored rows instead of asking for known keys, so a link row under any number is
    // found. Values that are not text give a null pointer and skip the length check.
    for (const auto& entry : StorageSystem::current().prefs().entries()) {
        if (entry.key.starts_with("storeLink") || entry.key.starts_with("imgLink")) ++links;
        if (const auto* text = std::get_if<std::string>(&entry.value)) {
            EXPECT_LE(text->size(), 16u * 1024) << entry.key;
        }
    }
    EXPECT_EQ(links, 0u) << "a list longer than a value may be is dropped whole, and its group with it";
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("past the bounds of a document, dropped") != std::string::npos; }),
              1)
        << "one line says what was dropped";
    // The oversized record takes the first place, so places 2 to 16 hold r = 0 to 14 and the last
    // one applied leaves 14. A value of 199 would mean that all the records got through.
    EXPECT_EQ(controller().apiLevelXml, 14) << "records past the first 16 are not applied";
}

TEST_F(HostileServerTest, ListsPastTheirBoundKeepTheirFirstItems) {
    std::string stores, links;
    // Two hundred items stay small, 2,489 bytes of store links and 5,289 of picture links, so the
    // length limit does not drop the lists and the limit on items is what gets tested.
    for (int i = 0; i < 200; ++i) {
        stores += (i ? ",market://" : "market://") + std::to_string(i);
        links += (i ? ",http://127.0.0.1:9/" : "http://127.0.0.1:9/") + std::to_string(i) + ".png";
    }
    configure(document({with(with(withoutPromotions(), "storeLink", stores), "imgLinks", links)}));
    EXPECT_EQ(Prefs::getString("storeLink63"), "market://63");
    EXPECT_FALSE(StorageSystem::current().prefs().hasKey("storeLink64"));
    // A missing list counts as empty, so it fails here as 0 against 64.
    EXPECT_EQ(promo().store_Ids.value_or(std::vector<std::string>{}).size(), 64u);
}

// A saved game an earlier version filled from such a document starts with what the game reads.
TEST_F(HostileServerTest, ASavedGameFilledByAnOldDocumentLosesOnlyTheRowsPastTheBounds) {
    boot();
    for (int i = 0; i < 50000; ++i) Prefs::setString("storeLink" + std::to_string(i), "market://" + std::to_string(i));
    Prefs::setString("storeLinkOther", "kept");
    Prefs::setInt("IconImageclick_70", 1);
    Prefs::setInt("currentQuest", 3);
    runtime.reset();

    auto store = PreferencesStore::open(dataDir / "prefs.db");
    EXPECT_EQ(store->getString("storeLink63"), "market://63");
    EXPECT_FALSE(store->hasKey("storeLink64"));
    EXPECT_FALSE(store->hasKey("storeLink49999"));
    EXPECT_FALSE(store->hasKey("IconImageclick_70"));
    EXPECT_EQ(store->getString("storeLinkOther"), "kept") << "only numbered keys of the families";
    EXPECT_EQ(store->getInt("currentQuest"), 3);
    // The rows are storeLink0 to storeLink63, storeLinkOther and currentQuest: 64 + 1 + 1 = 66.
    // The total also catches leftovers that the single checks above do not name.
    EXPECT_EQ(store->entries().size(), 66u);
}

TEST_F(HostileServerTest, AnUpgradeMovesOldPicturesAndForgetsNamesOfTheGamesFiles) {
    // A data folder of an older version: pictures beside the store, one key naming the store.
    servePictures();
    server.serve(kDocumentPath, document({fullRecord()}), 200, "application/xml");
    // Booting and starting are separate steps here because the old keys and the old picture must
    // be in place before the controller starts and reads them.
    boot();
    Prefs::setString("ImageName_0", "old.png");
    Prefs::setString("ImageName_1", "prefs.db");
    std::ofstream(dataDir / "old.png", std::ios::binary) << picture(3, 3);
    // Makes sure that the picture folder found at the end was created by this start.
    ASSERT_FALSE(std::filesystem::exists(dataDir / "pictures"));

    runtime->start("Startup");
    frame();
    ASSERT_TRUE(waitFor([&] { return readerDone(); }));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "pictures" / "old.png"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "old.png"));
    EXPECT_EQ(Prefs::getString("ImageName_0"), "old.png") << "cached once, kept";
    EXPECT_EQ(Prefs::getString("ImageName_1"), "b.png") << "the index is downloaded again";
    // Moving every file named by an ImageName_ key would have carried the store away together with
    // old.png.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.db"));
}

}  // namespace
}  // namespace talon::test

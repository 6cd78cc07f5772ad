/*
 * Runs the preferences store against real SQLite files, with the fixture giving each test a fresh
 * temporary folder. Values that a test sets stay pending in the store until commit() or the
 * destructor writes them, so tests close and reopen the store, or look through a second raw
 * connection, to tell what is in memory from what is in the file. The checkpoint tests wait for
 * the store's background thread before they look at its counter or at the files. The refusal tests
 * build damaged or foreign files, take a snapshot of their bytes, and compare it after the failed
 * open.
 */
#include "TempFolder.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/WalCheckpointer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

namespace talon {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps every byte as it is on disk, so two results can be compared for exact
// equality. A file that cannot be opened gives an empty vector, not an error.
std::vector<char> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters when the new content is shorter than the old: without it the tail of the old
// file would stay. The stream closes on return, so the bytes can be read back at once.
void writeBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection, as another program would see the file.
class RawConnection {
public:
    // A failed open is only recorded, because GoogleTest's fatal assertions cannot be used in a
    // constructor. SQLite creates the file if it is absent, which the foreign table case relies
    // on.
    explicit RawConnection(const std::filesystem::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    std::string scalar(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out = "<error>";
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            out = "<none>";
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Ends the read as well: an unfinished statement would hold its snapshot of the log and
        // keep a checkpoint from completing. Finalizing the null statement of a failed prepare
        // does nothing.
        sqlite3_finalize(stmt);
        return out;
    }
    // Returns SQLite's result code and leaves it to the caller to check it.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

class PreferencesStoreTest : public ::testing::Test {
protected:
    // Each call opens a new store on the same path. A store used as a temporary is destroyed, and
    // so committed, at the end of its statement.
    std::unique_ptr<PreferencesStore> open() { return PreferencesStore::open(file); }

    // Must stay declared before file, whose initialiser asks it for the path.
    test::TempFolder folder;
    std::filesystem::path file = folder.path() / "prefs.db";
};

TEST_F(PreferencesStoreTest, TypedValuesSurviveReopen) {
    // The length is given because a string built from the literal alone would end at the zero byte
    // and hold just "a".
    const std::string withNul("a\0b", 3);
    {
        auto prefs = open();
        prefs->setInt("currentQuest", 3);
        prefs->setInt("min", std::numeric_limits<int>::min());
        prefs->setFloat("PlayerPositionX", 1.5f);
        // The smallest positive float shows rounding on the way to the file and back: any loss of
        // precision would turn it into zero or another value.
        prefs->setFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs->setFloat("inf", std::numeric_limits<float>::infinity());
        prefs->setString("PlayerName", "Ann \xc3\xa9");
        prefs->setString("nul", withNul);
        prefs->setString("", "empty key");
        prefs->setString("blank", "");
        prefs->commit();
    }
    // The first store is gone by now, so these reads come from the file and not from its memory.
    auto prefs = open();
    EXPECT_EQ(prefs->getInt("currentQuest"), 3);
    EXPECT_EQ(prefs->getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->getFloat("PlayerPositionX"), 1.5f);
    EXPECT_EQ(prefs->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs->getFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs->getString("PlayerName"), "Ann \xc3\xa9");
    EXPECT_EQ(prefs->getString("nul"), withNul);
    EXPECT_EQ(prefs->getString(""), "empty key");
    EXPECT_TRUE(prefs->hasKey("blank"));
    EXPECT_EQ(prefs->getString("blank", "absent"), "");
}

TEST_F(PreferencesStoreTest, OtherKindOrMissingKeyReadsAsAbsent) {
    auto prefs = open();
    prefs->setInt("n", 7);
    prefs->setString("s", "text");
    // The stored 7 is not converted: a getter of another kind gives its fallback, here -1, just as
    // for a missing key.
    EXPECT_EQ(prefs->getFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(prefs->getString("n", "absent"), "absent");
    EXPECT_EQ(prefs->getInt("s", 42), 42);
    EXPECT_EQ(prefs->getInt("missing", 9), 9);
    EXPECT_FALSE(prefs->hasKey("missing"));
    EXPECT_FALSE(prefs->get("missing").has_value());

    // A key holds one kind: writing another kind replaces it.
    prefs->setFloat("n", 2.5f);
    // The old 7 is gone and 2.5 is not rounded to an int, so the fallback -1 comes back.
    EXPECT_EQ(prefs->getInt("n", -1), -1);
    EXPECT_EQ(prefs->get("n"), PrefValue(2.5f));
}

TEST_F(PreferencesStoreTest, WritesOfAFrameReachTheFileTogetherAtCommit) {
    auto prefs = open();
    RawConnection other(file);
    // WAL mode is recorded in the database file, so this connection sees it too. It also lets this
    // connection read while the store writes.
    EXPECT_EQ(other.scalar("PRAGMA journal_mode"), "wal");

    prefs->setInt("a", 1);
    prefs->setInt("b", 2);
    prefs->setInt("a", 3);  // last write in the frame wins
    EXPECT_EQ(prefs->getInt("a"), 3) << "reads see pending writes at once";
    // The count is "0" and not "<error>": opening the store has already created the table, while
    // the three writes are still in memory.
    EXPECT_EQ(other.scalar("SELECT count(*) FROM prefs"), "0");

    prefs->commit();
    // Three calls to setInt end up as one transaction that holds two rows.
    EXPECT_EQ(prefs->transactionsWritten(), 1u);
    // The inner query sorts the rows before they are joined, so the text can be compared whole.
    EXPECT_EQ(other.scalar("SELECT group_concat(key || '=' || value, ',') FROM "
                           "(SELECT * FROM prefs ORDER BY key)"),
              "a=3,b=2");
    EXPECT_FALSE(prefs->hasPendingChanges());
}

TEST_F(PreferencesStoreTest, WritesThatChangeNothingCommitNothing) {
    auto prefs = open();
    prefs->setInt("n", 1);
    prefs->setString("s", "x");
    prefs->commit();
    ASSERT_EQ(prefs->transactionsWritten(), 1u);

    prefs->setInt("n", 1);
    prefs->setString("s", "x");
    prefs->commit();
    EXPECT_EQ(prefs->transactionsWritten(), 1u) << "same kind and value";

    // The value goes 1, 5, 1. Comparing each write only with the one before it would count two
    // changes; what decides is whether the value at commit differs from the committed one.
    prefs->setInt("n", 5);
    prefs->setInt("n", 1);
    prefs->commit();
    EXPECT_EQ(prefs->transactionsWritten(), 1u) << "changed and changed back within one frame";

    // Both keys must be written again for this to count as no change. Leaving one out would make
    // the cleared store differ from the file.
    prefs->deleteAll();
    prefs->setInt("n", 1);
    prefs->setString("s", "x");
    prefs->commit();
    EXPECT_EQ(prefs->transactionsWritten(), 1u) << "cleared and rewritten as before";

    // The float 1.0 equals the int 1 as a number, but the kind is stored with the value, so this
    // is a second transaction.
    prefs->setFloat("n", 1.0f);
    prefs->commit();
    EXPECT_EQ(prefs->transactionsWritten(), 2u) << "another kind is a change";
}

TEST_F(PreferencesStoreTest, ObserverSeesEachChangeAsItHappens) {
    auto prefs = open();
    std::vector<std::string> seen;
    prefs->setObserver([&](const PrefChange& change) {
        if (change.cleared) {
            seen.push_back("cleared");
            return;
        }
        // The branch is chosen at compile time because std::to_string takes no string. It prints
        // floats with six decimals, which is why 2.0f is expected as "2.000000".
        std::string value = std::visit(
            [](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                else
                    return std::to_string(v);
            },
            change.value);
        seen.push_back(change.key + ":" + std::string(kindName(change.kind)) + ":" + value);
        // The store already reads the new value when the observer runs.
        EXPECT_TRUE(prefs->get(change.key) == change.value);
    });

    // Seven calls give six records, since the second write of 1 changes nothing. After deleteAll
    // the name counts as new and is reported again with the same value. There is no commit here:
    // the observer runs during the call that makes the change.
    prefs->setInt("q", 1);
    prefs->setInt("q", 1);
    prefs->setInt("q", 2);
    prefs->setFloat("q", 2.0f);
    prefs->setString("name", "Ann");
    prefs->deleteAll();
    prefs->setString("name", "Ann");

    EXPECT_THAT(seen, ::testing::ElementsAre("q:int:1", "q:int:2", "q:float:2.000000", "name:string:Ann", "cleared", "name:string:Ann"));
}

TEST_F(PreferencesStoreTest, DeleteAllEmptiesTheStoreAndTheFile) {
    {
        auto prefs = open();
        prefs->setInt("old1", 1);
        prefs->setInt("old2", 2);
        prefs->commit();
        // The old rows are already in the file, so the next commit has to delete them there and
        // still keep the key set after the clearing.
        prefs->deleteAll();
        EXPECT_FALSE(prefs->hasKey("old1"));
        prefs->setInt("new", 3);
        prefs->commit();
    }
    auto prefs = open();
    const auto entries = prefs->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "new");
}

TEST_F(PreferencesStoreTest, DestructorCommitsPendingWrites) {
    // The temporary store dies at the semicolon, so its destructor has written the name before the
    // next line opens the file again.
    open()->setString("PlayerName", "Ann");
    EXPECT_EQ(open()->getString("PlayerName"), "Ann");
}

TEST_F(PreferencesStoreTest, EntriesAreSortedByKeyWithKinds) {
    auto prefs = open();
    prefs->setString("b", "two");
    prefs->setFloat("c", 0.5f);
    prefs->setInt("a", 1);
    // Nothing has been committed yet, so the list has to include pending writes. They were set in
    // the order b, c, a and come back as a, b, c.
    const auto entries = prefs->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, PrefKind::Int);
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(entries[1].value, PrefValue(std::string("two")));
    EXPECT_EQ(entries[2].kind, PrefKind::Float);
}

TEST_F(PreferencesStoreTest, NanIsRefusedAndTheOldValueKept) {
    auto prefs = open();
    prefs->setFloat("speed", 2.0f);
    // SQLite would store a NaN as NULL, and a NaN does not equal even itself. The refusal has to
    // come before the old 2.0 is replaced. Infinity is accepted, as TypedValuesSurviveReopen
    // shows.
    EXPECT_THROW(prefs->setFloat("speed", std::nanf("")), StorageError);
    EXPECT_EQ(prefs->getFloat("speed"), 2.0f);
}

TEST_F(PreferencesStoreTest, FailedCommitKeepsChangesForTheNextOne) {
    auto prefs = open();
    RawConnection other(file);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
    // and the commit below would succeed.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another program holds the write lock

    prefs->setInt("coins", 10);
    try {
        prefs->commit();
        FAIL() << "commit should fail while the database is locked";
    } catch (const StorageError& e) {
        // The message must name both the file and SQLite's own reason.
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
        EXPECT_THAT(e.what(), HasSubstr("locked"));
    }
    EXPECT_EQ(prefs->getInt("coins"), 10);
    EXPECT_TRUE(prefs->hasPendingChanges());

    ASSERT_EQ(other.exec("COMMIT"), SQLITE_OK);
    // No value is set again here: the 10 that reaches the file is the one kept from the failed
    // commit.
    prefs->commit();
    EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = 'coins'"), "10");
}

// Writes a real store with enough rows to span many pages, closed and checkpointed.
void writeSampleStore(const std::filesystem::path& file) {
    auto prefs = PreferencesStore::open(file);
    // The values alone take 400 * 200 = 80,000 bytes, about 20 pages of 4096, so the offsets
    // damaged by the tests lie well inside the file. The destructor commits the rows.
    for (int i = 0; i < 400; ++i) prefs->setString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
}

// One way to spoil the file: make builds it at the given path, and expected is text that the error
// must contain.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* expected;
};

// The log is moved into the database file by the store's own thread once it passes SQLite's
// usual threshold, so no commit inside a frame ever syncs the database file itself.
TEST_F(PreferencesStoreTest, CheckpointsMoveTheLogIntoTheFileOffTheCommit) {
    auto store = open();
    ASSERT_NE(store->checkpointer(), nullptr);
    // Stays pending until the commit of frame 0 takes it along, so it lies at the start of the
    // log.
    store->setString("early", "before the checkpoint");
    // Each commit changes a value and so adds at least one page to the log; 1100 of them pass
    // SQLite's default threshold of 1000 pages.
    for (int frame = 0; frame < 1100; ++frame) {
        store->setInt("frame", frame);
        store->commit();
    }
    // Checkpoints run on another thread, so without this wait the counter could be read too early.
    store->checkpointer()->waitIdle();
    EXPECT_GE(store->checkpointer()->checkpointsRun(), 1u) << "asked for by the commits themselves";
    // One more while nothing writes (as at a scene change) copies all the log has.
    store->requestCheckpoint();
    // Copying before the checkpoint has ended could catch the file half updated.
    store->checkpointer()->waitIdle();

    // The database file alone, without its log, holds what was committed.
    const auto copy = folder.path() / "copy.db";
    writeBytes(copy, readBytes(file));
    {
        RawConnection raw(copy);
        EXPECT_EQ(raw.scalar("SELECT value FROM prefs WHERE key = 'early'"), "before the checkpoint");
    }
    store.reset();
    EXPECT_EQ(open()->getInt("frame"), 1099);
}

// A commit every frame keeps passive checkpoints from ever letting the log restart; the log must
// stay bounded all the same, whatever the speed of the checkpoint thread.
TEST_F(PreferencesStoreTest, TheLogStaysBoundedUnderACommitEveryFrame) {
    auto store = open();
    const std::filesystem::path wal = file.string() + "-wal";
    // Keeps the greatest size seen, so a log that shrinks later still counts. The limit below, 48u
    // << 20, is 50,331,648 bytes: well above the bounded size and well below the unbounded one.
    std::uintmax_t largest = 0;
    // Unbounded, this log passes 150 MB; bounded, it stays near 10 MB.
    for (int frame = 0; frame < 40000; ++frame) {
        store->setInt("frame", frame);
        store->setString("coins", std::to_string(frame * 7));
        store->commit();
        if (frame % 500 == 0) largest = std::max(largest, std::filesystem::file_size(wal));
    }
    store->checkpointer()->waitIdle();
    largest = std::max(largest, std::filesystem::file_size(wal));
    // The bound (two thresholds of 1000 pages) plus what commits add while a checkpoint runs.
    EXPECT_LT(largest, 48u << 20) << "log of " << largest << " bytes";
    store.reset();
    EXPECT_EQ(open()->getInt("frame"), 39999);
}

TEST_F(PreferencesStoreTest, AThrowawayStoreKeepsValuesWithoutACheckpointer) {
    {
        auto store = PreferencesStore::open(file, Durability::Throwaway);
        EXPECT_EQ(store->checkpointer(), nullptr);
        store->setInt("coins", 7);
        // Called with no checkpointer present, so it must do without one.
        store->requestCheckpoint();
    }
    EXPECT_EQ(open()->getInt("coins"), 7);
}

TEST_F(PreferencesStoreTest, UnusableFilesAreRefusedAndLeftAsTheyWere) {
    const std::vector<BadFile> cases = {
        {"not a database", [](const auto& f) { writeBytes(f, std::vector<char>(5000, 'x')); }, "not a SQLite database"},
        {"damaged page",
         [](const auto& f) {
             writeSampleStore(f);
             auto bytes = readBytes(f);
             // Bytes 8192 to 8255 are the start of the third page. The first page, with the file
             // header and the schema, stays whole, so the file still looks like a database until
             // its pages are checked.
             for (std::size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = '\xff';
             writeBytes(f, bytes);
         },
         "damaged database"},
        {"truncated",
         [](const auto& f) {
             writeSampleStore(f);
             auto bytes = readBytes(f);
             // The header still gives the old page count, which the halved file no longer holds.
             bytes.resize(bytes.size() / 2);
             writeBytes(f, bytes);
         },
         "damaged database"},
        {"foreign table",
         [](const auto& f) {
             RawConnection raw(f);
             // The table has the store's name but not its columns.
             raw.exec("CREATE TABLE prefs (name TEXT, score INTEGER)");
         },
         "prefs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left from the last case would be opened, and refused, by writeSampleStore.
        std::filesystem::remove(file);
        c.make(file);
        const auto before = readBytes(file);
        try {
            open();
            // Records the failure without leaving the loop, so the other cases still run.
            ADD_FAILURE() << "opened " << c.name;
        } catch (const StorageError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
        EXPECT_EQ(readBytes(file), before) << "the refused file must stay as it was";
    }
}

// Every file of the store (the -shm index aside, which holds no data), with its bytes.
std::map<std::string, std::vector<char>> storeFiles(const std::filesystem::path& file) {
    // An absent file gets no entry, so a file that appears or vanishes breaks the comparison just
    // as changed bytes do.
    std::map<std::string, std::vector<char>> out;
    for (const char* suffix : {"", "-wal", "-journal"})
        if (std::filesystem::exists(file.string() + suffix)) out[suffix] = readBytes(file.string() + suffix);
    return out;
}

// A store whose last commits are still in its -wal, as a killed game leaves it.
void writeStoreWithCommittedWal(const std::filesystem::path& file) {
    writeSampleStore(file);
    const auto scratch = file.parent_path() / "scratch";
    std::filesystem::create_directories(scratch);
    std::filesystem::copy_file(file, scratch / "prefs.db");
    {
        RawConnection raw(scratch / "prefs.db");
        // With automatic checkpoints off, the 20 inserts stay in the log.
        raw.exec("PRAGMA wal_autocheckpoint=0");
        for (int i = 0; i < 20; ++i) raw.exec(("INSERT OR REPLACE INTO prefs VALUES ('late" + std::to_string(i) + "', 'int', 1)").c_str());
        // Copied while the connection is open: closing the last connection would move the log into
        // the database and delete it. Nothing writes between the two copies, so the file and its
        // log belong together.
        std::filesystem::copy_file(scratch / "prefs.db", file, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(scratch / "prefs.db-wal", file.string() + "-wal");
    }
    std::filesystem::remove_all(scratch);
}

TEST_F(PreferencesStoreTest, ARefusedStoreAndItsWalAreLeftByteForByte) {
    const std::vector<BadFile> cases = {
        {"damaged main file, committed frames in the -wal",
         [](const auto& f) {
             writeStoreWithCommittedWal(f);
             auto bytes = readBytes(f);
             for (std::size_t i = 3 * 4096; i < 3 * 4096 + 256; ++i) bytes[i] = '\x5a';
             writeBytes(f, bytes);
         },
         "damaged database"},
        {"a short foreign file", [](const auto& f) { writeBytes(f, std::vector<char>(91, 'F')); }, "not a SQLite database"},
        {"a foreign file with a SQLite header",
         [](const auto& f) {
             // 91 bytes are fewer than the 100 of a SQLite header. The 15 letters copied in and
             // the zero byte after them make up the 16-byte signature, so only the length gives
             // the file away.
             std::vector<char> bytes(91, '\0');
             const std::string header = "SQLite format 3";
             std::copy(header.begin(), header.end(), bytes.begin());
             writeBytes(f, bytes);
         },
         "prefs.db"},
        {"a header that claims a larger page size than the file",
         [](const auto& f) {
             writeSampleStore(f);
             auto bytes = readBytes(f);
             // Bytes 16 and 17 hold the page size, high byte first: 0x8000 is 32,768, while the
             // file is cut to 12,288 bytes, less than one such page.
             bytes[16] = '\x80';
             bytes[17] = '\x00';
             bytes.resize(4096 * 3);
             writeBytes(f, bytes);
         },
         "prefs.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log must go too, or SQLite would pair it with the next case's database.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        c.make(file);
        const auto before = storeFiles(file);
        try {
            open();
            ADD_FAILURE() << "opened " << c.name;
        } catch (const StorageError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
            EXPECT_THAT(e.what(), HasSubstr(c.expected));
        }
        EXPECT_EQ(storeFiles(file), before) << "every file of a refused store stays as it was";
    }
}

TEST_F(PreferencesStoreTest, CommittedFramesInTheWalAreKeptOnOpen) {
    writeStoreWithCommittedWal(file);
    auto prefs = open();
    // The sample store has only key0 to key399; late19 was the last insert and exists in the log
    // alone.
    EXPECT_EQ(prefs->getInt("late19"), 1);
}

TEST_F(PreferencesStoreTest, MissingFolderOrFolderInPlaceOfFileIsRefused) {
    // The store may create its file, but not the folder that should hold it.
    EXPECT_THROW(PreferencesStore::open(folder.path() / "absent" / "prefs.db"), StorageError);
    std::filesystem::create_directory(file);
    EXPECT_THROW(open(), StorageError);
}

}  // namespace
}  // namespace talon

// Linked programs kept between runs: a stored binary comes back as it went in; a file that is
// not one of ours, or holds another program, is passed over with one log line.
#include "platform/core/Log.h"
#include "platform/window/ProgramCache.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace talon {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder and collects every log line written while it runs, so the tests
// can check both what the cache returns and how often it complains.
class ProgramCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_support::freshTestFolder("programs");
        sink = Log::addSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture, so it must go before the fixture does.
        Log::removeSink(sink);
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The bytes depend on the size alone, not on the format. They wrap at 256: index 37 gives 259,
    // stored as 3.
    static ProgramBinary binary(std::uint32_t format, std::size_t size) {
        ProgramBinary b;
        b.format = format;
        for (std::size_t i = 0; i < size; ++i) b.bytes.push_back(static_cast<std::uint8_t>(i * 7));
        return b;
    }
    static std::vector<char> bytesOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const fs::path& file, const std::vector<char>& bytes) {
        // Truncating matters when a shorter content replaces a longer one. The stream is a
        // temporary, so the file is flushed and closed before the next statement reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
    int sink = -1;
    std::vector<std::string> lines;
};

TEST_F(ProgramCacheTest, AStoredBinaryComesBackAndAnUnknownKeyFindsNothing) {
    const ProgramCache cache(folder / "programs");
    // A plain miss is silent, as the empty log at the end confirms.
    EXPECT_FALSE(cache.find("driver\nsky"));
    cache.store("driver\nsky", binary(0x8740, 300));
    // A binary of no bytes is still an entry: it must be found, and found empty, rather than count
    // as a miss.
    cache.store("driver\nwater", binary(7, 0));
    const auto sky = cache.find("driver\nsky");
    ASSERT_TRUE(sky);
    EXPECT_EQ(sky->format, 0x8740u);
    // The format 0 here is irrelevant; only the 300 bytes are compared.
    EXPECT_EQ(sky->bytes, binary(0, 300).bytes);
    ASSERT_TRUE(cache.find("driver\nwater"));
    EXPECT_TRUE(cache.find("driver\nwater")->bytes.empty());
    EXPECT_FALSE(cache.find("another driver\nsky"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProgramCacheTest, AFileThatIsNotOneOfOursIsPassedOverAndReplacedByTheNextStore) {
    const ProgramCache cache(folder);
    cache.store("sky", binary(1, 64));
    const fs::path file = cache.fileOf("sky");
    const std::vector<char> good = bytesOf(file);
    std::vector<char> longer = good;
    longer.push_back(0);
    std::vector<char> claimsMore = good;
    // The stored length is 64, so adding one to its low byte gives 65 without a carry: the header
    // then claims one byte more than the file holds.
    claimsMore[20] = static_cast<char>(claimsMore[20] + 1);  // the length's low byte
    std::vector<char> otherMagic = good;
    otherMagic[0] = 'X';
    struct Case {
        const char* what;
        std::vector<char> bytes;
        const char* why;
    };
    // Ten bytes end before the length at byte 20, so that case fails as a header. The last three
    // keep a whole header and fail because the length and the bytes that follow disagree.
    for (const Case& c :
         {Case{"cut in its header", std::vector<char>(good.begin(), good.begin() + 10), "is not a cached program"},
          Case{"another magic", otherMagic, "is not a cached program"},
          Case{"cut in its binary", std::vector<char>(good.begin(), good.end() - 1), "is cut short or has bytes past its end"},
          Case{"a byte past its end", longer, "is cut short or has bytes past its end"},
          Case{"a length claiming more", claimsMore, "is cut short or has bytes past its end"}}) {
        // Cleared for each case, so that the count of one below belongs to this find alone.
        lines.clear();
        write(file, c.bytes);
        EXPECT_FALSE(cache.find("sky")) << c.what;
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0], "Program cache: " + file.string() + " " + c.why + "; the program is compiled again") << c.what;
    }
    // The last broken file is still in place, so this store has to overwrite it.
    cache.store("sky", binary(1, 64));
    EXPECT_TRUE(cache.find("sky"));
}

// A key whose file name another key's file already has: the hash kept inside tells them apart.
TEST_F(ProgramCacheTest, AFileOfAnotherKeyIsNotTakenForThisOne) {
    const ProgramCache cache(folder);
    cache.store("water", binary(1, 16));
    // The copy is intact, so its header and length pass and only the key's hash can refuse it.
    fs::copy_file(cache.fileOf("water"), cache.fileOf("sky"));
    EXPECT_FALSE(cache.find("sky"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("holds another program"), std::string::npos) << lines[0];
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeMadeLeavesTheCacheEmpty) {
    // The stream closes at the end of this statement, leaving a plain file named taken. No folder
    // can be made beneath it.
    std::ofstream(folder / "taken") << "a file where the folder would be";
    const ProgramCache cache(folder / "taken" / "programs");
    cache.store("sky", binary(1, 16));
    EXPECT_FALSE(cache.find("sky"));
    // One line for opening, storing and finding together: the cache does not complain again at
    // each call.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("programs are compiled at each start"), std::string::npos) << lines[0];
}

TEST_F(ProgramCacheTest, TheLastOpenedCacheIsCurrentUntilItCloses) {
    // Holds only while no other cache is open in the process.
    EXPECT_EQ(ProgramCache::current(), nullptr);
    {
        const ProgramCache outer(folder / "a");
        {
            const ProgramCache inner(folder / "b");
            EXPECT_EQ(ProgramCache::current(), &inner);
        }
        // Closing the inner cache brings back the one opened before it, not null.
        EXPECT_EQ(ProgramCache::current(), &outer);
    }
    EXPECT_EQ(ProgramCache::current(), nullptr);
}

}  // namespace
}  // namespace talon

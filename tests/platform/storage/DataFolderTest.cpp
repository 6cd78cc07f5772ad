/*
 * Tests a folder that accepts plain file names only and applies the same name check to its reads,
 * atomic writes and line appends. Each test works in a nested data folder inside a temporary one.
 * Helpers read contents and list names straight from the disk, so results do not depend on the
 * class under test. Refused names and failed operations are expected to raise StorageError.
 */
#include "TempFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/StorageError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace talon {
namespace {

using ::testing::HasSubstr;

// Binary mode keeps line endings as written. A file that cannot be opened gives an empty string,
// so empty content does not prove that the file exists.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no fixed order, so the names are sorted before they are compared with a
// literal list.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    // Neither level exists yet, so the constructor has to create both.
    DataFolder data{temp.path() / "nested" / "talon"};
};

TEST_F(DataFolderTest, CreatesTheFolderAndRefusesAFileInItsPlace) {
    EXPECT_TRUE(std::filesystem::is_directory(data.path()));
    std::ofstream(temp.path() / "plain") << "x";
    EXPECT_THROW(DataFolder(temp.path() / "plain"), StorageError);
}

TEST_F(DataFolderTest, ResolveAcceptsOnlyPlainFileNames) {
    // Only the exact names . and .. count as folders; three dots or a leading dot are ordinary.
    // The length limit is in bytes: 255 passes, 256 is refused below.
    const std::vector<std::string> accepted = {"analytics.jsonl", ".hidden", "...", "a b", "\xc3\xa9t\xc3\xa9.png", std::string(255, 'n')};
    for (const std::string& name : accepted) {
        EXPECT_EQ(data.resolve(name), data.path() / name) << name;
    }
    // The second part of each pair must occur in the error text, so a name refused for the wrong
    // reason fails too.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"", "empty"},
        {".", "folder"},
        {"..", "folder"},
        {"../prefs.db", "separator"},
        {"sub/file", "separator"},
        {"sub\\file", "separator"},
        {"/etc", "separator"},
        {"line\nbreak", "control"},
        {std::string("nul\0x", 5), "control"},
        {"del\x7f", "control"},
        {std::string(256, 'n'), "255 bytes"},
    };
    for (const auto& [name, why] : refused) {
        try {
            data.resolve(name);
            ADD_FAILURE() << "accepted '" << name << "'";
        } catch (const StorageError& e) {
            EXPECT_THAT(e.what(), HasSubstr(data.path().string()));
            EXPECT_THAT(e.what(), HasSubstr(why)) << e.what();
        }
    }
    EXPECT_THROW(data.readFile("../x"), StorageError);
    EXPECT_THROW(data.writeFileAtomically("a/b", std::string_view("x")), StorageError);
    EXPECT_THROW(data.appendLine("", "x"), StorageError);
}

TEST_F(DataFolderTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    // This name is already at the limit, so a temporary named by adding a suffix to it would be
    // too long for common file systems.
    const std::string longName(255, 'f');
    data.writeFileAtomically("config.xml", std::string_view("old"));
    data.writeFileAtomically("config.xml", std::string_view("new content"));
    data.writeFileAtomically(longName, std::string_view(""));

    EXPECT_EQ(contentOf(data.resolve("config.xml")), "new content");
    EXPECT_TRUE(data.exists(longName));
    EXPECT_EQ(namesIn(data.path()), (std::vector<std::string>{"config.xml", longName}));
}

TEST_F(DataFolderTest, FailedAtomicWriteKeepsWhatWasThere) {
    // A non-empty folder under the target name cannot be replaced by a file.
    std::filesystem::create_directory(data.resolve("picture.png"));
    std::ofstream(data.resolve("picture.png") / "inside") << "kept";

    try {
        data.writeFileAtomically("picture.png", std::string_view("bytes"));
        FAIL() << "replaced a folder";
    } catch (const StorageError& e) {
        EXPECT_THAT(e.what(), HasSubstr("picture.png"));
    }
    EXPECT_EQ(contentOf(data.resolve("picture.png") / "inside"), "kept");
    EXPECT_EQ(namesIn(data.path()), std::vector<std::string>{"picture.png"});
}

TEST_F(DataFolderTest, ReadFileReturnsBytesOrNothing) {
    // A missing file is an empty optional, while a folder under the requested name, as below, is
    // an error.
    EXPECT_FALSE(data.readFile("absent.bin").has_value());
    EXPECT_FALSE(data.exists("absent.bin"));

    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    data.writeFileAtomically("blob.bin", bytes);
    EXPECT_EQ(data.readFile("blob.bin"), bytes);

    std::filesystem::create_directory(data.resolve("folder"));
    EXPECT_THROW(data.readFile("folder"), StorageError);
}

TEST_F(DataFolderTest, AppendLineWritesOneRecordPerLine) {
    data.appendLine("analytics.jsonl", R"({"event":"a"})");
    data.appendLine("analytics.jsonl", R"({"event":"b"})");
    EXPECT_EQ(contentOf(data.resolve("analytics.jsonl")), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");

    // A line break inside the text would turn one record into two. The unchanged content
    // afterwards shows that nothing was written before the refusal.
    EXPECT_THROW(data.appendLine("analytics.jsonl", "two\nlines"), StorageError);
    EXPECT_THROW(data.appendLine("analytics.jsonl", "carriage\rreturn"), StorageError);
    EXPECT_EQ(contentOf(data.resolve("analytics.jsonl")), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}

}  // namespace
}  // namespace talon

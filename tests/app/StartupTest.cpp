#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace talon {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The dynamic loader's own account of the libraries a run opens: a run that fetches nothing
// starts without libcurl and the thirty libraries behind it, and a headless run without the
// window's display, sound and GL libraries (about fifty).
TEST(StartupTest, AHeadlessRunThatFetchesNothingLoadsNeitherTheHttpStackNorTheWindow) {
    const auto folder = testing_support::freshTestFolder("startup");
    const auto scenario = folder / "first-frame.json";
    std::ofstream(scenario) << R"({"start": "GamePlay", "fps": 60, "seed": 1, "until": 0.016})";
    const auto log = folder / "loader.txt";
    const std::string cmd = std::string("LD_DEBUG=libs ") + TALON_BINARY + " run '" + scenario.string() + "' --content '" +
        TALON_SOURCE_DIR "/content' > /dev/null 2> '" + log.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << readText(log);
    const std::string loaded = readText(log);
    EXPECT_NE(loaded.find("libsqlite3"), std::string::npos) << "the loader's account is there";
    EXPECT_EQ(loaded.find("libcurl"), std::string::npos);
    for (const char* library : {"libSDL2", "libOpenGL", "libGL", "libasound", "libX11", "libfreetype"})
        EXPECT_EQ(loaded.find(library), std::string::npos) << library;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace talon

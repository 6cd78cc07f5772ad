// The window's programs kept between starts: a second start loads them from the cache and draws
// the same picture; a damaged file in the cache is one log line, compiled again and replaced.
#include "platform/core/Log.h"
#include "platform/window/ProgramCache.h"
#include "tests/app/WindowTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace talon::window_test;

class ProgramCachePictureTest : public WindowTest {
protected:
    // The level by the start, past its briefing, in a window keeping its programs in the test's
    // cache; the screenshot of its last frame.
    talon::Image start(const std::string& name) {
        talon::WindowOptions w = windowOptions();
        w.programCache = file("programs");
        talon::WindowPlay window(w, std::nullopt);
        const json doc = {
            {"start", "GamePlay"},
            {"fps", 50},
            {"seed", 3u},
            {"until", 1.2},
            {"prefs", {{"currentQuest", {{"int", 0}}}, {"Tutorial", {{"int", 1}}}}},
            {"steps",
             {{{"at", 0.3}, {"click", "Canvas/InstructionPanel/StartBtn"}}, {{"at", 1.1}, {"screenshot", file(name + ".png").string()}}}}};
        EXPECT_EQ(play(doc, name + ".trace", nullptr, &window), 0);
        return readPng(file(name + ".png"));
    }
    std::vector<fs::path> cached() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(file("programs"))) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    static int differingPixels(const talon::Image& a, const talon::Image& b) {
        if (a.width != b.width || a.height != b.height) return a.width * a.height;
        int n = 0;
        for (std::size_t i = 0; i < a.rgba.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 2) {
                    ++n;
                    break;
                }
        return n;
    }
};

TEST_F(ProgramCachePictureTest, ASecondStartLoadsTheProgramsAndADamagedOneIsCompiledAgain) {
    const talon::Image compiled = start("compiled");
    const std::vector<fs::path> files = cached();
    ASSERT_GE(files.size(), 5u);  // the world's, the sky's, the land's, the interface's, ...
    std::vector<fs::file_time_type> written;
    for (const fs::path& f : files) written.push_back(fs::last_write_time(f));

    const talon::Image loaded = start("loaded");
    EXPECT_EQ(cached(), files);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(fs::last_write_time(files[i]), written[i]) << files[i] << " was written again";
    EXPECT_EQ(differingPixels(compiled, loaded), 0);

    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "not a program";
    std::vector<std::string> lines;
    const int sink = talon::Log::addSink([&](talon::LogLevel, std::string_view text) {
        if (text.starts_with("Program cache")) lines.emplace_back(text);
    });
    const talon::Image again = start("again");
    talon::Log::removeSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Program cache: " + files[0].string() + " is not a cached program; the program is compiled again");
    EXPECT_NE(fs::last_write_time(files[0]), written[0]);
    EXPECT_EQ(differingPixels(compiled, again), 0);
}

}  // namespace

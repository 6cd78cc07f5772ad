// The report as a browser draws it: headless Chromium takes a screenshot of report.html, and the
// charts' bars must be on it in both their colours (completed, and failed on some seed).
#include "bot/BalanceReport.h"
#include "platform/media/Png.h"

#include "BotCommand.h"

#include <cstdlib>

namespace talon::bot_tests {
namespace {

class ReportScreenshotTest : public BotCommandTest {};

/// The Chromium of the system, or empty.
std::string chromium() {
    // The first name the shell finds wins, so a machine with both uses "chromium". The output is
    // thrown away because only the exit status counts.
    for (const char* name : {"chromium", "chromium-browser"})
        if (std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0) return name;
    return {};
}

// Counts the pixels whose red, green and blue each lie within 11 of the wanted value: for 0x4a
// (74) that is 63 to 85. Alpha is ignored, and an empty image gives 0.
std::size_t pixelsNear(const Image& image, int r, int g, int b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        if (std::abs(image.rgba[i] - r) < 12 && std::abs(image.rgba[i + 1] - g) < 12 && std::abs(image.rgba[i + 2] - b) < 12) ++count;
    return count;
}

TEST_F(ReportScreenshotTest, ABrowserDrawsTheChartsOfTheReport) {
    const std::string browser = chromium();
    if (browser.empty()) GTEST_SKIP() << "no chromium on this machine (scripts/packages-test.txt lists it)";
    std::vector<QuestRun> runs;
    for (int quest = 0; quest < 12; ++quest)
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            QuestRun r;
            r.quest = quest;
            r.seed = seed;
            r.briefing = "Quest " + std::to_string(quest);
            // One run of the 36 fails, so quest 5 alone has a failed seed; its other two seeds
            // complete in 46 and 48 s.
            const bool failed = quest == 5 && seed == 2;
            r.outcome = failed ? "time out" : "completed";
            r.seconds = failed ? 0 : 20.0 + quest * 5 + seed;
            r.coinsEarned = 250 + quest * 20;
            runs.push_back(r);
        }
    BalanceReport(runs).write(dir);

    std::string cmd =
        browser + " --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update --disable-sync";
    // Chromium refuses to start as root while its sandbox is on.
    if (::geteuid() == 0) cmd += " --no-sandbox";
    cmd += " --user-data-dir=" + quoted((dir / "profile").string()) +
        " --window-size=1200,1400 --screenshot=" + quoted((dir / "report.png").string()) + " " +
        quoted("file://" + (dir / "report.html").string()) + " >browser.txt 2>&1";
    // The shell changes into the test's folder first, because browser.txt is a relative path and
    // its text becomes the failure message.
    ASSERT_EQ(std::system(("cd " + quoted(dir.string()) + " && " + cmd).c_str()), 0) << text("browser.txt");

    const std::string png = text("report.png");
    const Image shot = Png::decode(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    EXPECT_EQ(shot.width, 1200);
    EXPECT_EQ(shot.height, 1400);
    EXPECT_GT(pixelsNear(shot, 0x4a, 0x7b, 0xb7), 2000u) << "the completed quests' bars";
    // The bound is a tenth of the one above, since only one quest of the twelve has bars in this
    // colour.
    EXPECT_GT(pixelsNear(shot, 0xc8, 0x55, 0x3d), 200u) << "the bars of the quest that failed on a seed";
}

}  // namespace
}  // namespace talon::bot_tests

// docs/adding-an-interface-element.md tried for real: its C++ blocks are the code below, word for
// word, and its scene plays in the window (under a virtual display) with the drawing and without.
#include "platform/core/TypeRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"
#include "platform/window/ElementDrawings.h"
#include "platform/window/UiRenderer.h"
#include "tests/app/WalkthroughPage.h"
#include "tests/app/WindowTestSupport.h"

#include <algorithm>
#include <cmath>

namespace talon {
namespace {

// clang-format off
// --- the walkthrough's code, as the page shows it ---
/// A row of `segments` cells lit from the left up to `value`: a stamina or altitude meter the
/// player reads at a glance. The game sets `value`; a designer places and sizes it.
class Gauge : public UiElement {
public:
    /// How full, 0 to 1 (values outside count as the nearer end).
    float value = 0;
    /// Cells in the row, at least 1.
    int segments = 5;
    /// Colour of a lit cell.
    Color color{1, 1, 1, 1};

    /// Cells lit now: `value` of the row, to the nearest cell.
    int litSegments() const;

    static void Register();
};

int Gauge::litSegments() const {
    const int cells = std::max(segments, 1);
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(cells)));
}

void Gauge::Register() {
    TypeRegistry::instance()
        .add<Gauge>("Gauge")
        .base<UiElement>()
        .field("value", &Gauge::value)
        .field("segments", &Gauge::segments)
        .field("color", &Gauge::color);
}

// The cells side by side, a tenth of a cell apart; lit ones in the gauge's colour, the rest dark.
void drawGauge(UiRenderer& ui, const Gauge& gauge, const ElementFrame& frame) {
    const ScreenRect& r = frame.rect;
    const int cells = std::max(gauge.segments, 1);
    const float cell = r.width / static_cast<float>(cells);
    const int lit = gauge.litSegments();
    for (int i = 0; i < cells; ++i) {
        const ScreenRect box{r.x + cell * (static_cast<float>(i) + 0.05f), r.y, cell * 0.9f, r.height};
        ui.rect(box, i < lit ? gauge.color : Color{0.1f, 0.12f, 0.16f, 0.9f});
    }
}
// --- end of the walkthrough's code ---
// clang-format on

void registerGaugeLibrary() { Gauge::Register(); }

// The platform's drawings with the page's one line added, as `standard()` would hold them.
ElementDrawings withGauge() {
    ElementDrawings d = ElementDrawings::standard();
    d.add<Gauge>(drawGauge);
    return d;
}

using namespace window_test;

class ElementWalkthroughTest : public WindowTest {
protected:
    static void SetUpTestSuite() {
        WindowTest::SetUpTestSuite();
        Runtime::addGameLibrary(&registerGaugeLibrary);
    }
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto files = page.blocks("json file=");
        ASSERT_EQ(files.size(), 2u);
        content = file("content");
        fs::create_directories(content / "scenes");
        std::ofstream(content / "build.json") << R"({"scenes": ["Meter"]})";
        std::ofstream(content / "settings.json") << "{}";
        std::ofstream(content / "scenes/Meter.json") << files[0];
        scenario = json::parse(files[1]);
        // The page's screenshots land in the test's folder.
        for (json& step : scenario["steps"])
            if (step.contains("screenshot")) step["screenshot"] = file(step["screenshot"].get<std::string>()).string();
    }

    // Plays the page's scenario in the window drawn as `drawings` says; returns the exit status.
    int playDrawnBy(const ElementDrawings& drawings, const std::string& trace) {
        WindowOptions w = windowOptions();
        w.drawings = &drawings;
        WindowPlay window(w, std::nullopt);
        RunOptions o = options("data-" + trace, trace);
        o.contentDir = content;
        o.host = &window;
        ScenarioRunner runner(Scenario::parse(scenario, "meter.json"), o);
        return runner.run();
    }

    // Lit cells of the page's gauge (five cells across 100..600, 60..100) in a screenshot.
    static int litCells(const fs::path& shot) {
        const Image image = readPng(shot);
        int lit = 0;
        for (int cell = 0; cell < 5; ++cell) lit += near(at(image, 150.0f + 100.0f * static_cast<float>(cell), 80), {255, 204, 51}, 40);
        return lit;
    }

    const WalkthroughPage page{"adding-an-interface-element.md"};
    fs::path content;
    json scenario;
};

TEST(ElementWalkthroughPageTest, ThePagesCodeIsTheCompiledCode) {
    // The one-line registration stands inside `withGauge` here.
    EXPECT_EQ(WalkthroughPage("adding-an-interface-element.md").codeMissingFrom("tests/app/ElementWalkthroughTest.cpp", 4),
              std::vector<std::string>{});
}

TEST_F(ElementWalkthroughTest, TheGaugeIsDrawnLitToItsValue) {
    const ElementDrawings drawings = withGauge();
    ASSERT_EQ(playDrawnBy(drawings, "drawn.jsonl"), kRunOk);
    EXPECT_EQ(litCells(file("meter.png")), 3) << "0.6 of five cells";
    EXPECT_EQ(litCells(file("meter-low.png")), 1) << "after the scenario set 0.2";
    for (const json& r : records(file("drawn.jsonl"), "log"))
        EXPECT_EQ(r["text"].get<std::string>().find("has no drawing"), std::string::npos) << r["text"];
}

TEST_F(ElementWalkthroughTest, WithoutItsDrawingTheGaugeIsReportedOnceAndNotDrawn) {
    ASSERT_EQ(playDrawnBy(ElementDrawings::standard(), "undrawn.jsonl"), kRunOk);
    EXPECT_EQ(litCells(file("meter.png")), 0);
    const auto shown = page.blocks("text");
    ASSERT_EQ(shown.size(), 1u);
    int reports = 0;
    for (const json& r : records(file("undrawn.jsonl"), "log")) reports += r["text"].get<std::string>() + "\n" == shown[0];
    EXPECT_EQ(reports, 1) << "one line however many frames draw it, as the page shows it";
}

}  // namespace
}  // namespace talon

// docs/adding-a-component.md tried for real: its C++ blocks are the code below, word for word,
// and its content, scenario and check run with the type it adds.
#include "app/GameLibraries.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/ContentCheck.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "scenario/ScenarioRunner.h"
#include "tests/app/WalkthroughPage.h"
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

using testing_support::TalonRun;

// clang-format off
// --- the walkthrough's code, as the page shows it ---
/// A light that blinks: every `period` seconds of game time it switches `light` on or off and
/// counts the flash. A designer points it at the light; the game needs nothing else of it.
class Beacon : public Behaviour {
public:
    /// The object switched on and off; required.
    Ref<SceneObject> light;
    /// Seconds of game time between two switches.
    float period = 1.0f;
    /// Times the light came on in this run.
    int flashes = 0;

    void OnFrame() override;
    /// Switches the light on now, as a flash.
    void Flash();

    static void Register();

private:
    float sinceSwitch_ = 0;
};

void Beacon::OnFrame() {
    sinceSwitch_ += Time::deltaTime();
    if (sinceSwitch_ < period) return;
    sinceSwitch_ = 0;
    SceneObject* target = need(light, *this, "light");
    if (!target) return;
    if (target->activeSelf())
        target->setActive(false);
    else
        Flash();
}

void Beacon::Flash() {
    if (SceneObject* target = need(light, *this, "light")) {
        target->setActive(true);
        ++flashes;
    }
}

void Beacon::Register() {
    TypeRegistry::instance()
        .add<Beacon>("Beacon")
        .field("light", &Beacon::light)
        .required()
        .field("period", &Beacon::period)
        .state("flashes", &Beacon::flashes)
        .handler("Flash", &Beacon::Flash);
}
// --- end of the walkthrough's code ---
// clang-format on

void registerBeaconLibrary() { Beacon::Register(); }

class ComponentWalkthroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameLibraries();
        Runtime::addGameLibrary(&registerBeaconLibrary);
        std::filesystem::create_directories(content / "scenes");
        std::ofstream(content / "build.json") << R"({"scenes": ["Tower"]})";
        std::ofstream(content / "settings.json") << "{}";
    }
    void writeScene(const std::string& text) { std::ofstream(content / "scenes/Tower.json") << text; }

    const WalkthroughPage page{"adding-a-component.md"};
    TalonRun talon;
    const std::filesystem::path content = talon.folder() / "content";
};

TEST_F(ComponentWalkthroughTest, ThePagesCodeIsTheCompiledCode) {
    EXPECT_EQ(page.codeMissingFrom("tests/app/ComponentWalkthroughTest.cpp", 2), std::vector<std::string>{});
}

TEST_F(ComponentWalkthroughTest, TheContentPlaysAndTheCheckFindsTheMissingLight) {
    const auto files = page.blocks("json file=");
    ASSERT_EQ(files.size(), 3u);
    writeScene(files[0]);
    RunOptions options;
    options.contentDir = content;
    options.dataDir = talon.dataDir();
    {
        ScenarioRunner runner(Scenario::parse(nlohmann::json::parse(files[1]), "tower.json"), options);
        EXPECT_EQ(runner.run(), kRunOk);
        EXPECT_EQ(runner.summary().expectationsMet, 2);
        EXPECT_TRUE(runner.summary().errors.empty()) << runner.summary().errors.front();
    }

    writeScene(files[2]);
    RuntimeOptions check;
    check.contentDir = content;
    check.dataDir = talon.folder() / "check-data";
    check.throwawayData = true;
    Runtime runtime(check);
    std::string found;
    for (const ContentFinding& finding : ContentChecks::runAll(runtime.content())) found += finding.text() + "\n";
    const auto shown = page.blocks("text");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(found, (talon.folder() / shown[0]).string()) << "the page shows it as talon check prints it from the work folder";
}

}  // namespace
}  // namespace talon

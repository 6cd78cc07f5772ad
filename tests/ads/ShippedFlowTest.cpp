// The shipped scenes: the controller of the start-up scene is the one controller of the run, and
// the copy in the menu removes itself while the menu wakes, before it begins.
#include "tests/ads/AdsFixture.h"

namespace talon::test {
namespace {

TEST(ShippedFlowTest, TheStartUpControllerIsTheOnlyOneInTheMenu) {
    registerAdTestLibraries();
    Log::setConsole(false);
    const auto data = testing_support::freshTestFolder("ads-shipped");
    {
        RuntimeOptions options;
        options.contentDir = std::filesystem::path(TALON_SOURCE_DIR) / "content";
        options.dataDir = data;
        options.services = allSandboxes();
        Runtime runtime(options);
        int begun = 0;
        ScopedLogSink sink([&](LogLevel, std::string_view text) { begun += text == "Start"; });
        runtime.start("Startup");
        runtime.frame(1.0f / 60);
        AdsSequence* first = AdsSequence::instance.get();
        ASSERT_TRUE(first);
        for (int i = 0; i < 60 * 7 && runtime.engine().activeScene()->name() != "MainMenu"; ++i) runtime.frame(1.0f / 60);
        ASSERT_EQ(runtime.engine().activeScene()->name(), "MainMenu");
        runtime.frame(1.0f / 60);
        EXPECT_EQ(runtime.engine().findObjectsOfType<AdsSequence>(), std::vector<AdsSequence*>{first});
        EXPECT_EQ(AdsSequence::instance.get(), first);
        EXPECT_EQ(begun, 1) << "the menu's copy went before its OnBegin, so it neither logged \"Start\" nor made adapters";
        EXPECT_EQ(first->object().scene(), &runtime.engine().keptScene());
    }
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace talon::test

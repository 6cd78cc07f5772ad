// The shipped scenes: the controller of the start-up scene is the one controller of the run, and
// the copy in the menu removes itself while the menu wakes, before it begins.
#include "tests/ads/AdsFixture.h"

namespace talon::test {
namespace {

using ShippedFlowTest = AdsTest;

TEST_F(ShippedFlowTest, TheStartUpControllerIsTheOnlyOneInTheMenu) {
    bootOn("content");
    runtime->start("Startup");
    frame();
    AdsSequence* first = AdsSequence::instance.get();
    ASSERT_TRUE(first);
    for (int i = 0; i < 60 * 7 && sceneName() != "MainMenu"; ++i) frame();
    ASSERT_EQ(sceneName(), "MainMenu");
    frame();
    EXPECT_EQ(engine().findObjectsOfType<AdsSequence>(), std::vector<AdsSequence*>{first});
    EXPECT_EQ(AdsSequence::instance.get(), first);
    EXPECT_EQ(loggedCount("Start"), 1) << "the menu's copy went before its OnBegin, so it neither logged \"Start\" nor made adapters";
    EXPECT_EQ(first->object().scene(), &engine().keptScene());
}

}  // namespace
}  // namespace talon::test

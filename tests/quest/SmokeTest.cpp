/*
 * Starts the level and turns each logged error into a failure.
 */
#include "LevelFixture.h"
namespace talon::test {
TEST_F(LevelTest, Loads) {
    start();
    for (auto& e : errors) ADD_FAILURE() << e;
    EXPECT_TRUE(shown("Canvas/InstructionPanel"));
}
}

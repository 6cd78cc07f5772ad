/*
 * Drives an Engine frame by frame with a fixed step and checks what game code reads through the
 * static Input and Cursor facades. The fixture registers the input system first and a small action
 * system second, so an action queued between frames changes InputState after input has begun the
 * frame and before the watcher's OnFrame samples it. The facades read whichever InputSystem is
 * current, so the last two tests check them with no system at all and with two nested ones.
 */
#include "platform/core/EmptySceneSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Cursor.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace talon {
namespace {

/// What game code saw of "Escape" in each frame's OnFrame.
struct EscapeWatcher : Behaviour {
    std::vector<std::string> seen;
    void OnFrame() override {
        std::string s;
        if (Input::GetKey("Escape")) s += "held ";
        if (Input::GetKeyDown("Escape")) s += "down ";
        if (Input::GetKeyUp("Escape")) s += "up ";
        // Each flag leaves a trailing space, which substr drops: "held down " is stored as "held
        // down". A frame with no flag set is stored as "-".
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    }
};

/// Applies an action at the start of the next frame, after input began it, as scenario steps do.
struct FrameStartAction : EngineSystem {
    InputState* state = nullptr;
    std::function<void(InputState&)> next;
    void beginFrame() override {
        // The member is emptied before the action runs, so an action fires in one frame only.
        if (next) std::exchange(next, nullptr)(*state);
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addSystem(input);
        action.state = &input.state();
        engine.addSystem(action);
        engine.setSceneSource(&source);
        engine.loadSceneNow("Test");
        watcher = &engine.createObject("Watcher").addComponent<EscapeWatcher>();
    }
    void TearDown() override {
        // Objects go while both systems are still registered; the systems then come off in the
        // reverse order of adding.
        engine.unloadAll();
        engine.removeSystem(action);
        engine.removeSystem(input);
    }
    EmptySceneSource source;
    Engine engine;
    InputSystem input;
    FrameStartAction action;
    EscapeWatcher* watcher = nullptr;
};

TEST_F(InputSystemTest, KeysReadWithEngineSemanticsOverFrames) {
    struct Case {
        const char* name;
        void (*act)(InputState&);
        std::vector<std::string> expected;  // frames 1..3; the action lands at the start of frame 1
    };
    const Case cases[] = {
        {"tap: held and down, then up and no longer held", [](InputState& s) { s.tap("Escape"); }, {"held down", "up", "-"}},
        {"press: held until released", [](InputState& s) { s.press("Escape"); }, {"held down", "held", "held"}},
        {"press and release in one frame",
         [](InputState& s) {
             s.press("Escape");
             s.release("Escape");
         },
         {"down up", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the hold that the press case leaves behind. The extra frame uses up the resulting
        // "up" before seen is cleared, so every case starts with the key at rest.
        input.state().release("Escape");
        engine.frame(0.02f);
        watcher->seen.clear();
        action.next = c.act;
        for (int i = 0; i < 3; ++i) engine.frame(0.02f);
        EXPECT_EQ(watcher->seen, c.expected);
    }
}

TEST_F(InputSystemTest, FacadeReadsAxesTouchesAndMouseOfTheCurrentSystem) {
    engine.frame(0.02f);
    // An axis value is limited to 1, so 2 reads back as 1 from both getters.
    input.state().setAxis("Vertical", 2);
    // One touch also acts as the mouse: its place becomes mousePosition and its start reads as
    // button 0 going down.
    input.state().beginTouch({960, 540});
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(960, 540));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Nothing ends the touch explicitly, yet this frame reports it as Ended and the following one
    // drops it.
    engine.frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.frame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1) << "an axis holds until changed";
    // An index outside the touch list yields a placeholder with fingerId -1 instead of failing.
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);

    Cursor::setLockState(CursorLockMode::Locked);
    Cursor::setVisible(false);
    EXPECT_EQ(input.state().cursor.lockState, CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
}

TEST(InputFacadeWithoutSystem, ReadsAsNothingPressed) {
    ASSERT_EQ(InputSystem::current(), nullptr);
    EXPECT_FALSE(Input::GetKey("Escape"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Cursor::setLockState(CursorLockMode::Locked);
    // With no system there is nowhere to store the lock, so the default still reads back.
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
}

TEST(InputSystemNesting, TheLatestSystemIsCurrentUntilItGoes) {
    InputSystem outer;
    {
        InputSystem inner;
        // Only inner gets the press, so the key reading as not held after the block shows that the
        // facade is back on outer's own state.
        inner.state().press("E");
        EXPECT_EQ(InputSystem::current(), &inner);
        EXPECT_TRUE(Input::GetKey("E"));
    }
    EXPECT_EQ(InputSystem::current(), &outer);
    EXPECT_FALSE(Input::GetKey("E"));
}

}  // namespace
}  // namespace talon

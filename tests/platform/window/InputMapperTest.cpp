// Keyboard, mouse and touch events become the touch-input package's keys, axes and touches.
#include "platform/window/InputMapper.h"

#include "platform/input/VirtualInputNames.h"

#include <gtest/gtest.h>

namespace {

using talon::InputAction;
using talon::InputMapper;
using Kind = InputAction::Kind;

// The event is zeroed first, so fields that a test does not set read as zero.
SDL_Event key(SDL_Keycode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event mouseButton(std::uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// These build the expected actions. The vectors are compared element by element, so the order of
// actions within a frame matters as well.
InputAction press(const char* name) { return {Kind::Press, name}; }
InputAction release(const char* name) { return {Kind::Release, name}; }
InputAction axis(const char* name, float v) { return {Kind::Axis, name, v}; }

TEST(InputMapperTest, KeysBecomeThePackagesNames) {
    struct Case {
        SDL_Keycode code;
        // Actions expected from one press, in order; empty for a key that maps to nothing, such as
        // F5.
        std::vector<InputAction> down;
    };
    const std::vector<Case> cases = {
        {SDLK_e, {press("E")}},
        {SDLK_SPACE, {press("Jump")}},
        {SDLK_LCTRL, {press("Fire1")}},
        {SDLK_RSHIFT, {press("Fire2")}},
        {SDLK_ESCAPE, {press("Escape")}},
        // W and S are letters too, and also the forward axis.
        {SDLK_w, {axis("Vertical", 1), press("W")}},
        {SDLK_DOWN, {axis("Vertical", -1)}},
        {SDLK_LEFT, {axis("Horizontal", -1)}},
        {SDLK_F5, {}},
    };
    for (const Case& c : cases) {
        // A new mapper for each case, so a key still held from the last case cannot affect this
        // one.
        InputMapper m;
        m.handle(key(c.code, true));
        m.handle(key(c.code, true, true));  // held down: repeats are not new presses
        EXPECT_EQ(m.takeFrame(), c.down) << SDL_GetKeyName(c.code);
    }
}

TEST(InputMapperTest, OpposedDirectionsCancelAndReleasesFollowPresses) {
    InputMapper m;
    m.handle(key(SDLK_UP, true));
    m.handle(key(SDLK_DOWN, true));
    // Each change of the axis is its own action: Up gives 1, then Down brings the sum to 0. The
    // frame is not reduced to its final value.
    EXPECT_EQ(m.takeFrame(), (std::vector<InputAction>{axis("Vertical", 1), axis("Vertical", 0)}));
    m.handle(key(SDLK_UP, false));
    m.handle(key(SDLK_e, true));
    m.handle(key(SDLK_e, false));
    m.handle(key(SDLK_e, false));  // a second release of a key that is up is nothing
    // With Up released, Down alone is still held, so the axis goes to -1 and not to 0.
    EXPECT_EQ(m.takeFrame(), (std::vector<InputAction>{axis("Vertical", -1), press("E"), release("E")}));
}

TEST(InputMapperTest, LosingFocusLetsEveryHeldKeyGoAndSaysSo) {
    InputMapper m;
    m.handle(key(SDLK_e, true));
    m.handle(key(SDLK_RIGHT, true));
    m.handle(mouseButton(SDL_BUTTON_RIGHT, true, 10, 10));
    m.takeFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    m.handle(e);
    EXPECT_EQ(m.takeFrame(), (std::vector<InputAction>{release("E"), release("Mouse1"), axis("Horizontal", 0), {Kind::FocusLost, ""}}));
}

TEST(InputMapperTest, AClickIsATouchInTheReferenceFrameAndOnlyInsideThePicture) {
    InputMapper m;
    // A 1280 x 800 window: the 16:9 picture is 1280 x 720 with 40-pixel bars above and below.
    m.setLetterbox(talon::Letterbox::fit(1280, 800));
    // Taking off the 40-pixel bar gives row 360 of 720 and column 640 of 1280, the middle of both.
    // In the 1920 x 1080 reference frame that is (960, 540).
    m.handle(mouseButton(SDL_BUTTON_LEFT, true, 640, 400));
    m.handle(mouseButton(SDL_BUTTON_LEFT, false, 640, 400));
    m.handle(mouseButton(SDL_BUTTON_LEFT, true, 640, 20));  // on the bar
    // One action is left: the release of the left button adds none, and row 20 lies on the upper
    // bar.
    const auto actions = m.takeFrame();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, Kind::Touch);
    EXPECT_FLOAT_EQ(actions[0].point.x, 960);
    EXPECT_FLOAT_EQ(actions[0].point.y, 540);
    talon::Vec2 p;
    // The later click on the bar has not moved the pointer from its last place inside the picture.
    ASSERT_TRUE(m.pointer() == talon::Vec2(960, 540));
    EXPECT_TRUE(talon::Letterbox::fit(1280, 800).toReference(0, 40, p));
    EXPECT_FLOAT_EQ(p.y, 1080);  // the top-left pixel of the picture is the frame's top
    // The picture covers rows 40 to 759, so row 760 is already the first of the lower bar.
    EXPECT_FALSE(talon::Letterbox::fit(1280, 800).toReference(0, 760, p));

    // A finger is a touch too, at its place across the whole window.
    SDL_Event finger{};
    // SDL gives finger positions as fractions of the window. Here 0.25 * 1280 is column 320, which
    // scales by 1.5 to 480, and 0.5 * 800 is row 400, the middle again.
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    m.handle(finger);
    const auto touched = m.takeFrame();
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].kind, Kind::Touch);
    EXPECT_FLOAT_EQ(touched[0].point.x, 480);
    EXPECT_FLOAT_EQ(touched[0].point.y, 540);
}

TEST(InputMapperTest, MotionHoldsItsAxesForTheFrameItHappensInAndAWheelNotchForItsTime) {
    InputMapper m;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    motion.motion.yrel = 4;  // down the window is down the axis
    m.handle(motion);
    m.handle(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    m.handle(wheel);
    const auto first = m.takeFrame(0.1f);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].name, "Mouse X");
    EXPECT_FLOAT_EQ(first[0].value, 0.6f);
    EXPECT_EQ(first[1].name, "Mouse Y");
    EXPECT_FLOAT_EQ(first[1].value, -0.8f);
    EXPECT_EQ(first[2].name, "Mouse ScrollWheel");
    EXPECT_FLOAT_EQ(first[2].value, 0.1f);
    // The notch holds the wheel for 0.3 s: three frames of 0.1 s, then it lets go.
    EXPECT_EQ(m.takeFrame(0.1f), (std::vector<InputAction>{axis("Mouse X", 0), axis("Mouse Y", 0)}));
    EXPECT_TRUE(m.takeFrame(0.1f).empty());
    EXPECT_EQ(m.takeFrame(0.1f), (std::vector<InputAction>{axis("Mouse ScrollWheel", 0)}));
    // A notch the other way cancels what is left of the last one.
    m.handle(wheel);
    m.takeFrame(0.1f);
    wheel.wheel.y = -1;
    m.handle(wheel);
    EXPECT_EQ(m.takeFrame(0.1f), (std::vector<InputAction>{axis("Mouse ScrollWheel", -0.1f)}));
}

// A recorded play is replayed as a scenario, whose reader refuses names the input package does
// not know: every name the window produces must be one of them.
TEST(InputMapperTest, EveryNameItProducesIsOneAScenarioMayUse) {
    InputMapper m;
    std::vector<SDL_Keycode> codes = {SDLK_UP,     SDLK_DOWN,   SDLK_LEFT, SDLK_RIGHT, SDLK_LCTRL,  SDLK_RCTRL,
                                      SDLK_LSHIFT, SDLK_RSHIFT, SDLK_F1,   SDLK_F2,    SDLK_RETURN, SDLK_TAB};
    for (SDL_Keycode code = 0; code < 128; ++code) codes.push_back(code);
    std::vector<InputAction> actions;
    for (const SDL_Keycode code : codes) {
        m.handle(key(code, true));
        m.handle(key(code, false));
        for (auto& a : m.takeFrame()) actions.push_back(a);
    }
    m.handle(mouseButton(SDL_BUTTON_RIGHT, true, 10, 10));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 3;
    m.handle(motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    m.handle(wheel);
    for (auto& a : m.takeFrame()) actions.push_back(a);
    ASSERT_GT(actions.size(), 30u);
    for (const InputAction& a : actions) {
        const bool known = a.kind == Kind::Axis ? talon::VirtualInputNames::isAxis(a.name)
            : a.kind == Kind::Touch             ? true
                                                : talon::VirtualInputNames::isKey(a.name);
        EXPECT_TRUE(known) << a.name;
    }
}

}  // namespace

namespace {

SDL_Event padAxis(SDL_GameControllerAxis a, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<std::uint8_t>(a);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<std::uint8_t>(b);
    return e;
}

TEST(InputMapperTest, AGameControllersSticksSteerAndItsButtonsAndTriggersPress) {
    InputMapper m;
    m.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000));  // resting off centre: inside the dead zone
    EXPECT_EQ(m.takeFrame(), std::vector<InputAction>{});
    m.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    m.handle(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed away: forward
    EXPECT_EQ(m.takeFrame(), (std::vector<InputAction>{axis("Horizontal", 1), axis("Vertical", 1)}));
    m.handle(padButton(SDL_CONTROLLER_BUTTON_A, true));
    m.handle(padButton(SDL_CONTROLLER_BUTTON_START, true));
    m.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000));
    m.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000));  // eased off, still past a third
    EXPECT_EQ(m.takeFrame(), (std::vector<InputAction>{press("Jump"), press("Escape"), press("U")}));
    m.handle(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000));
    m.handle(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    EXPECT_EQ(m.takeFrame(), (std::vector<InputAction>{release("U"), press("Mouse1"), axis("Mouse X", 0.6f)}));
    EXPECT_FALSE(m.touchPlay());
}

}  // namespace

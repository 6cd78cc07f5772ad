/*
 * Drives the main menu in a running front end and checks what each choice leaves behind. A test
 * loads the MainMenu scene, calls the menu's methods directly or sends a key through the input
 * system, and then reads the stored prefs, the active panels, the button pictures, the current
 * scene or the trace. Prefs that must exist before the menu wakes are written between boot() and
 * start(), because start() boots only when no runtime is there. Time scale, orientation, volume
 * and the quit request are global state, so some tests set or reset them first.
 */
#include "FrontendFixture.h"

#include "frontend/MainMenu.h"
#include "frontend/gameStartPoint.h"
#include "frontend/privacy.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace talon::frontend_tests {
namespace {

class MainMenuTest : public FrontendTest {
protected:
    MainMenu& menu() { return *object("Controller").getComponent<MainMenu>(); }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    Button& button(const std::string& path) { return *object(path).getComponent<Button>(); }
    // The name of the sprite stands for the picture; the object must have a UiImage with a sprite
    // set.
    std::string picture(const std::string& path) { return object(path).getComponent<UiImage>()->sprite->name(); }
};

TEST_F(MainMenuTest, FreshInstallLocksBothCharactersAndAsksForConsent) {
    boot();
    // Set to 1 beforehand, so that the 0 read below can only come from the menu. The default of -1
    // there tells a stored 0 from a missing key.
    Prefs::setInt("demo", 1);
    start("MainMenu");
    frames(1);
    EXPECT_FALSE(button("Canvas/Menu/ChoosePlayerPnl/Player2Btn").interactable);
    EXPECT_FALSE(button("Canvas/Menu/ChoosePlayerPnl/Player3Btn").interactable);
    EXPECT_TRUE(button("Canvas/Menu/ChoosePlayerPnl/Player1Btn").interactable);
    EXPECT_TRUE(shown("Canvas/PrivacyPanel"));
    EXPECT_EQ(Prefs::getInt("demo", -1), 0);
    EXPECT_EQ(MainMenu::instance.get(), &menu());
    EXPECT_EQ(menu().start.get(), object("StartPoint").getComponent<gameStartPoint>());
    EXPECT_TRUE(shown("Canvas/Menu"));
    EXPECT_FALSE(shown("Canvas/InApp"));
}

TEST_F(MainMenuTest, UnlockedCharactersAreInteractable) {
    boot();
    Prefs::setInt("activeP2", 1);
    Prefs::setInt("activeP3", 2);
    start("MainMenu");
    EXPECT_TRUE(button("Canvas/Menu/ChoosePlayerPnl/Player2Btn").interactable);
    EXPECT_FALSE(button("Canvas/Menu/ChoosePlayerPnl/Player3Btn").interactable) << "only 1 unlocks";
}

TEST_F(MainMenuTest, ASecondMenuDoesNothingWhileTheFirstIsLive) {
    start("MainMenu");
    MainMenu& first = menu();
    // These three values all differ from what a waking menu writes, so any write by the second
    // menu would show. The reload at the end proves that a live menu does set the first two.
    Time::setTimeScale(0.5f);
    Screen::orientation = ScreenOrientation::Portrait;
    Prefs::setInt("demo", 7);
    SceneObject& lockedButton = engine().createObject("OtherButton");
    Button& other = lockedButton.addComponent<Button>();
    // Added to an inactive object, so that the copy does not wake until its buttons are set.
    SceneObject& second = inactiveObject("SecondMenu");
    MainMenu& copy = second.addComponent<MainMenu>();
    copy.Player2Btn = &other;
    copy.Player3Btn = &other;
    second.setActive(true);
    frames(1);
    EXPECT_EQ(MainMenu::instance.get(), &first);
    EXPECT_TRUE(other.interactable);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Screen::orientation, ScreenOrientation::Portrait);
    EXPECT_EQ(Prefs::getInt("demo"), 7);
    EXPECT_EQ(copy.start.get(), nullptr);

    // The reload replaces the scene's menu, so `first` must not be used after this; menu() looks
    // the new one up.
    engine().loadScene("MainMenu");
    frames(1);
    EXPECT_EQ(MainMenu::instance.get(), &menu()) << "a menu created after the live one is gone takes over";
    EXPECT_EQ(Screen::orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MainMenuTest, ChoosingACharacterStoresItAndShowsItsPicture) {
    start("MainMenu");
    menu().ChoosePlayer3();
    // The stored number counts from zero, so the third character is 2, and its picture is
    // "player2".
    EXPECT_EQ(Prefs::getInt("Player"), 2);
    EXPECT_EQ(picture("Canvas/Menu/chooseGame/SelectGameBtn"), "player2");
    EXPECT_FALSE(shown("Canvas/Menu/ChoosePlayerPnl"));
    EXPECT_TRUE(shown("Canvas/Menu/chooseGame"));
    menu().PlayGame();
    EXPECT_FALSE(shown("Canvas/Menu"));
    EXPECT_TRUE(shown("Canvas/InApp"));
}

TEST_F(MainMenuTest, DemoAlwaysStartsWithCharacterAndSkinZero) {
    boot();
    Prefs::setInt("setTexture", 2);
    start("MainMenu");
    // A character and a skin are chosen first, so the zeros below show that the demo overrides
    // both.
    menu().ChoosePlayer2();
    menu().playDemo();
    EXPECT_EQ(Prefs::getInt("Player", -1), 0);
    EXPECT_EQ(Prefs::getInt("setTexture", -1), 0);
    EXPECT_EQ(Prefs::getInt("demo"), 1);
    frames(1);
    EXPECT_EQ(sceneName(), "Loading") << "the shop is skipped";
}

TEST_F(MainMenuTest, DeferredPlayLoadsTheLoadScreenAfterTwoSeconds) {
    start("MainMenu");
    frames(1);
    const TypeInfo* type = TypeRegistry::instance().find("MainMenu");
    ASSERT_NE(type, nullptr);
    // The handler is found by its name in the type registry and called with no arguments. The two
    // waits then bracket the delay: nothing at 1.9 s, the new scene by 2.1 s.
    type->handler("playTheGame")->call(menu(), {});
    run(1.9);
    EXPECT_EQ(sceneName(), "MainMenu");
    run(0.2);
    EXPECT_EQ(sceneName(), "Loading");
}

TEST_F(MainMenuTest, SoundSwitchMutesAndRestores) {
    start("MainMenu");
    const std::string sound = "Canvas/Menu/MainPanel/SoundBtn";
    menu().triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(picture(sound), "sound_off");
    menu().triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(picture(sound), "sound_on");
    // The switch goes by the volume itself, not by its own last state, so a volume changed
    // elsewhere still counts as on.
    AudioListener::setVolume(0.5f);
    menu().triggerAudio();
    EXPECT_EQ(AudioListener::volume(), 0.0f) << "any volume above 0 mutes";
}

TEST_F(MainMenuTest, BackKeyOpensTheExitWindowAndASecondOneOrNoClosesIt) {
    start("MainMenu");
    frames(1);
    // As a scenario "tap" does: down at the start of one frame, up at the start of the next.
    bool tapNow = true;
    // The hook runs at the start of every frame, and the flag makes it tap once each time a test
    // step sets it. It holds a reference to the local flag, so no frame may run after this test
    // returns.
    runtime->setFrameStartHook([&] {
        if (tapNow) runtime->input().state().tap("Escape");
        tapNow = false;
    });
    frames(1);
    EXPECT_TRUE(shown("Canvas/Menu/MainPanel")) << "the key went down; the window opens when it comes up";
    frames(1);
    EXPECT_FALSE(shown("Canvas/Menu/MainPanel"));
    EXPECT_TRUE(shown("Canvas/Menu/ExitWindow"));
    tapNow = true;
    // Two frames, one for the key going down and one for it coming up, when the menu acts.
    frames(2);
    EXPECT_TRUE(shown("Canvas/Menu/MainPanel")) << "the back key on the exit window answers no";
    EXPECT_FALSE(shown("Canvas/Menu/ExitWindow"));
    menu().ExitWindow();
    menu().ExitNo();
    EXPECT_TRUE(shown("Canvas/Menu/MainPanel"));
    EXPECT_FALSE(shown("Canvas/Menu/ExitWindow"));
    // The quit request outlives the test's objects, so it is cleared before, to prove that
    // Exityes() sets it, and after, for the tests that follow.
    Application::resetQuit();
    menu().Exityes();
    EXPECT_TRUE(Application::quitRequested());
    Application::resetQuit();
}

TEST_F(MainMenuTest, LinksOpenTheirSettingsAndAnEmptyAddressOpensNothing) {
    start("MainMenu", {{"links", {{"rate_us", "market://details?id=com.example.talon"}, {"more_games", "market://dev?id=Example"}}}});
    menu().rateUrl();
    menu().moregames();
    object("Privacy").getComponent<privacy>()->link();
    // Three links are opened but two records are expected: the privacy address is not among the
    // settings given above, and its call must leave no record.
    auto urls = records("url");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0]["address"], "market://details?id=com.example.talon");
    EXPECT_EQ(urls[1]["address"], "market://dev?id=Example");
}

TEST_F(MainMenuTest, ConsentStaysGivenOnLaterStarts) {
    start("MainMenu");
    frames(1);
    object("Privacy").getComponent<privacy>()->Agree();
    EXPECT_EQ(Prefs::getInt("Policy"), 2);
    EXPECT_TRUE(shown("Canvas/PrivacyPanel")) << "agreeing changes nothing on screen";
    // The same runtime goes on, so the stored Policy is what keeps the panel away, not anything
    // left on screen.
    engine().loadScene("MainMenu");
    frames(2);
    EXPECT_FALSE(shown("Canvas/PrivacyPanel"));
}

}  // namespace
}  // namespace talon::frontend_tests

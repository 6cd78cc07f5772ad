/*
 * Drives the main menu from button handlers and a per-frame check of the back key. OnCreate claims
 * the static instance, resets the prefs and time scale a new game relies on and finds the panel
 * switcher that PlayGame later calls. Choices reach the next scene through prefs: "demo", "Player"
 * and, for the demo, "setTexture". Panels are swapped in pairs, one hidden and one shown, and
 * OnFrame reads the exit window's own active flag to tell which way the back key should go.
 */
#include "frontend/MainMenu.h"

#include "frontend/DesignerRefs.h"
#include "frontend/StoreLinks.h"
#include "frontend/gameStartPoint.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteAsset.h"

namespace talon {

Ref<MainMenu> MainMenu::instance;
// Empties the static reference on a run reset; OnCreate returns early while it is set, so a
// leftover value would keep a new menu from setting itself up.
static RunReset resetMainMenu([] { MainMenu::instance = {}; });

namespace {

/// The first panel switcher of the loaded scenes on an object that is active in its hierarchy,
/// or about to be: objects of a loading scene come to life one after another, and the menu
/// must find the switcher wherever content puts it.
gameStartPoint* findStartPoint() {
    gameStartPoint* found = nullptr;
    Engine::current().forEachObject([&](SceneObject& o) {
        // The walk over the objects is not cut short, so once a switcher is found the remaining
        // objects are passed over here and the first match stands.
        if (found) return;
        // Checks the object's own flag and then each ancestor's up to the root. A switcher that is
        // active itself but sits under an inactive parent is skipped.
        for (SceneObject* up = &o; up; up = up->parent())
            if (!up->activeSelf()) return;
        found = o.getComponent<gameStartPoint>();
    });
    return found;
}

}  // namespace

void MainMenu::OnCreate() {
    // A second menu leaves here with its start still empty, so its PlayGame does nothing.
    if (instance) return;
    instance = this;
    Prefs::setInt("demo", 0);
    Screen::orientation = ScreenOrientation::LandscapeLeft;
    // WaitSeconds counts game time, so a time scale of 0 carried over from another scene would
    // stall playTheGame.
    Time::setTimeScale(1);
    start = findStartPoint();
    // The unlock prefs are read only here; a change made while the menu is open shows once a menu
    // is created again.
    if (Button* button = need(Player2Btn, *this, "Player2Btn")) button->interactable = Prefs::getInt("activeP2") == 1;
    if (Button* button = need(Player3Btn, *this, "Player3Btn")) button->interactable = Prefs::getInt("activeP3") == 1;
}

void MainMenu::OnFrame() {
    if (!Input::GetKeyUp("Escape")) return;
    // The back key on the open exit window answers "no", as players expect of a back key.
    const SceneObject* exit = Exit.get();
    if (exit && exit->activeSelf())
        ExitNo();
    else
        ExitWindow();
}

void MainMenu::PlayGame() {
    if (gameStartPoint* switcher = start.get()) switcher->gotoInApp();
}

void MainMenu::PlayFreeMode() { PlayGame(); }

void MainMenu::playDemo() {
    // The prefs are written before the load is requested, so the values are in place for the next
    // scene. OnCreate puts "demo" back to 0.
    Prefs::setInt("demo", 1);
    Prefs::setInt("Player", 0);
    Prefs::setInt("setTexture", 0);
    Engine::current().loadScene("Loading");
}

void MainMenu::choosePlayer(int number) {
    // Callers count from 1, the list and the "Player" pref from 0: choosePlayer(2) takes
    // playerImage[1] and stores 1. The lookup comes before the writes, so a missing picture leaves
    // the pref and both panels as they were.
    const auto* picture = needEntry(playerImage, static_cast<std::size_t>(number - 1), *this, "playerImage");
    if (!picture) return;  // no such character to choose
    Prefs::setInt("Player", number - 1);
    frontend::setButtonPicture(need(SelectGameBtn, *this, "SelectGameBtn"), picture, *this, "SelectGameBtn");
    frontend::setShown(ChoosePlayerPnl, false, *this, "ChoosePlayerPnl");
    frontend::setShown(chooseGame, true, *this, "chooseGame");
}

void MainMenu::ChoosePlayer1() { choosePlayer(1); }
void MainMenu::ChoosePlayer2() { choosePlayer(2); }
void MainMenu::ChoosePlayer3() { choosePlayer(3); }

void MainMenu::triggerAudio() {
    Button* button = need(volumeBtn, *this, "volumeBtn");
    // Whatever level above 0 was set is not remembered: 0.4 goes to 0, and the next press gives 1.
    // The volume is set before the picture is looked up, so the sound switches even when volImg
    // has no entry.
    if (AudioListener::volume() > 0) {
        AudioListener::setVolume(0);
        frontend::setButtonPicture(button, needEntry(volImg, 0, *this, "volImg"), *this, "volumeBtn");
    } else {
        AudioListener::setVolume(1);
        frontend::setButtonPicture(button, needEntry(volImg, 1, *this, "volImg"), *this, "volumeBtn");
    }
}

void MainMenu::rateUrl() { openLinkSetting("/links/rate_us"); }
void MainMenu::moregames() { openLinkSetting("/links/more_games"); }

void MainMenu::ExitWindow() {
    frontend::setShown(MainPanel, false, *this, "MainPanel");
    frontend::setShown(Exit, true, *this, "Exit");
}

void MainMenu::Exityes() { Application::quit(); }

void MainMenu::ExitNo() {
    frontend::setShown(MainPanel, true, *this, "MainPanel");
    frontend::setShown(Exit, false, *this, "Exit");
}

void MainMenu::Purchasedclose() {}

Routine MainMenu::playTheGame() {
    co_await WaitSeconds{2.0};
    Engine::current().loadScene("Loading");
}

// Calling playTheGame only creates the routine; StartRoutine hands it to the behaviour to run,
// which lets a plain button handler trigger it.
void MainMenu::startPlayTheGame() { StartRoutine(playTheGame()); }

// The strings are the names content binds to, so renaming one breaks scenes that use it.
// "playTheGame" maps to startPlayTheGame, not to the routine of that name.
void MainMenu::Register() {
    TypeRegistry::instance()
        .add<MainMenu>("MainMenu")
        .field("MainPanel", &MainMenu::MainPanel)
        .field("Exit", &MainMenu::Exit)
        .field("ChoosePlayerPnl", &MainMenu::ChoosePlayerPnl)
        .field("chooseGame", &MainMenu::chooseGame)
        .field("volumeBtn", &MainMenu::volumeBtn)
        .field("Player2Btn", &MainMenu::Player2Btn)
        .field("Player3Btn", &MainMenu::Player3Btn)
        .field("playerImage", &MainMenu::playerImage)
        .field("SelectGameBtn", &MainMenu::SelectGameBtn)
        .field("volImg", &MainMenu::volImg)
        .state("start", &MainMenu::start)
        .staticField("instance", &MainMenu::instance)
        .handler("PlayGame", &MainMenu::PlayGame)
        .handler("PlayFreeMode", &MainMenu::PlayFreeMode)
        .handler("playDemo", &MainMenu::playDemo)
        .handler("ChoosePlayer1", &MainMenu::ChoosePlayer1)
        .handler("ChoosePlayer2", &MainMenu::ChoosePlayer2)
        .handler("ChoosePlayer3", &MainMenu::ChoosePlayer3)
        .handler("triggerAudio", &MainMenu::triggerAudio)
        .handler("rateUrl", &MainMenu::rateUrl)
        .handler("moregames", &MainMenu::moregames)
        .handler("ExitWindow", &MainMenu::ExitWindow)
        .handler("Exityes", &MainMenu::Exityes)
        .handler("ExitNo", &MainMenu::ExitNo)
        .handler("Purchasedclose", &MainMenu::Purchasedclose)
        .handler("playTheGame", &MainMenu::startPlayTheGame);
}

}  // namespace talon

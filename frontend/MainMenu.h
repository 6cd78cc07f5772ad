#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/media/Sprite.h"

#include <memory>
#include <vector>

namespace talon {

class Button;
class gameStartPoint;

/// The main menu of the "MainMenu" scene: the main panel (play, free mode, demo, sound,
/// rate-us, more-games), the character choice with two lockable characters, and the exit
/// window, which the device's back key (the "Escape" key) opens.
class MainMenu : public Behaviour {
public:
    /// The live menu: the first one created while no live one exists.
    static Ref<MainMenu> instance;

    Ref<SceneObject> MainPanel;
    /// The exit confirmation window.
    Ref<SceneObject> Exit;
    Ref<SceneObject> ChoosePlayerPnl;
    /// The panel shown once a character is chosen (the play controls).
    Ref<SceneObject> chooseGame;
    /// The sound switch; its picture shows the sound state.
    Ref<Button> volumeBtn;
    /// Interactable only while pref "activeP2" is 1.
    Ref<Button> Player2Btn;
    /// Interactable only while pref "activeP3" is 1.
    Ref<Button> Player3Btn;
    /// Picture of each character, index = character number.
    std::vector<std::shared_ptr<Sprite>> playerImage;
    /// The control on chooseGame that shows the chosen character.
    Ref<Button> SelectGameBtn;
    /// [0] sound off, [1] sound on.
    std::vector<std::shared_ptr<Sprite>> volImg;
    /// The scene's panel switcher, found when the menu is created.
    Ref<gameStartPoint> start;

    /// Takes over as the live menu unless one is live: "demo" = 0, landscape, time scale 1,
    /// finds the panel switcher and locks the characters not unlocked.
    void OnCreate() override;
    /// The back key: released this frame opens the exit window.
    void OnFrame() override;

    /// Opens the shop (through the panel switcher); the game starts from there.
    void PlayGame();
    void PlayFreeMode();
    /// Demo mode: character 0, skin 0, straight to "Loading".
    void playDemo();
    void ChoosePlayer1();
    void ChoosePlayer2();
    void ChoosePlayer3();
    /// Mutes when the master volume is above 0, else sets it to 1; not stored.
    void triggerAudio();
    /// Opens this game's store page (setting "/links/rate_us").
    void rateUrl();
    /// Opens the maker's developer page (setting "/links/more_games").
    void moregames();
    /// Shows the exit window over a hidden main panel.
    void ExitWindow();
    /// Quits the application.
    void Exityes();
    /// Back from the exit window to the main panel.
    void ExitNo();
    /// Does nothing; a control in content is bound to it.
    void Purchasedclose();
    /// Waits 2 s of game time, then loads "Loading".
    Routine playTheGame();

    static void Register();

private:
    void choosePlayer(int number);
    /// The handler content binds as "playTheGame": starts the routine.
    void startPlayTheGame();
};

}  // namespace talon

#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
// SceneLoadOperation holds the built scene, so it needs Scene complete.
#include "platform/core/Scene.h"
#include "platform/core/SceneLoadOperation.h"

#include <memory>
#include <string>
#include <vector>

namespace talon {

class Text;
class UiImage;

/// A load screen ("LoadingBeforeMenu", the start-up scene): shows one tip, loads its target
/// scene in the background and fills a bar at a fixed speed with a percentage label; the
/// loaded scene takes over only once the bar is full. On a first run it can lead to the
/// tutorial scene instead.
class Loader : public Behaviour {
public:
    /// Load `Tutorial` instead of `levelToLoad` while the pref "Tutorial" is not 1.
    bool UseTutorial = false;
    /// Tip labels laid out on the screen, inactive; one picked at random is shown.
    std::vector<Ref<Text>> TipsTxt;
    /// The scene to load.
    std::string levelToLoad = "MainMenu";
    /// The tutorial scene's name.
    std::string Tutorial = "Tutorial";
    /// The progress bar; a Text on its object or an active descendant shows the percentage.
    Ref<UiImage> fillImage;
    /// Fill added per second of scaled game time.
    float speed = 0.2f;
    /// The background load, once begun (0.1 s of game time after the screen starts).
    std::shared_ptr<SceneLoadOperation> async;

    /// Shows the tip, then starts iSceneActivation.
    void OnBegin() override;
    /// Advances the bar, or lets the loaded scene in once the bar is full.
    void OnFrame() override;

    /// Shows one randomly picked tip label, unless it is already shown or gone.
    void TipsController();
    /// Waits 0.1 s of game time, then begins the background load with activation held.
    Routine iSceneActivation();
    /// The scene this screen leads to now.
    std::string chosenScene() const;

    static void Register();
};

}  // namespace talon

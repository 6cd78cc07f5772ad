#pragma once

#include "ads/RewardedCompletion.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

#include <vector>

namespace talon {

class Animator;
class BaldEagleCharacterScript;
class BaldEagleUserControllerScript;
class QuestManager;

/// The bird's interaction controller: eating bodies, drinking at water, picking up, carrying
/// and delivering prey and items, reaching checkpoints, the two status bars that drain in game
/// time and open the revive offer when one runs out, and the revive, the seller's goods and the
/// double reward, paid with coins or with a rewarded video. Each finished action raises a quest
/// counter and asks the quest manager to check progress.
///
/// Actions follow the virtual keys E (eat), P (pick up), F (drop) and D (drink).
class GamePlay : public Behaviour {
public:
    /// Meals, deliveries and checkpoints (seller purchases included) of the current quest,
    /// shared by the level; the quest manager resets them.
    static int EatCount;
    static int DropCount;
    static int CheckPoint;

    /// The scene's quest manager, found when the bird begins.
    Ref<QuestManager> questManager;
    /// The bird's model, turned towards a body when eating starts.
    Ref<SceneObject> mainModel;
    /// The follow camera.
    Ref<SceneObject> mainCam;
    /// The close-up camera (meals, briefing, completion).
    Ref<SceneObject> EatCam;
    /// Rest pose (local position and rotation) of `EatCam`.
    Ref<SceneObject> eatCamInitialPos;
    /// Skin effects, indexed by the stored "setTexture".
    std::vector<Ref<SceneObject>> PlayerMeshEffects;
    /// The seller's offer panel and the panel shown after a purchase.
    Ref<SceneObject> BuyGemsPnl;
    Ref<SceneObject> gemsBoughtPnl;
    /// Action buttons.
    Ref<SceneObject> eat;
    Ref<SceneObject> drinkBtn;
    Ref<SceneObject> pickBtn;
    /// Drop button: its Animator enabled marks the bird inside a drop point; its second child
    /// is the hint shown there.
    Ref<SceneObject> dropBtn;
    /// Progress of the current eat or drink action, 0..1.
    Ref<UiImage> ActionBar;
    /// Hunger and thirst bars, 0..1, starting at their content fills.
    Ref<UiImage> EatStatusBar;
    Ref<UiImage> DrinkStatusBar;
    /// An eat or drink action is in progress.
    bool Action = false;
    /// The key of the current action was taken; blocks a second start.
    bool triger = false;
    /// The seller whose zone the bird entered last.
    Ref<SceneObject> Seller;
    /// What the next finished rewarded video pays for: 1 revive, 2 seller goods, 3 double reward.
    int choice = 0;

    /// Drain per second of game time of both status bars (a full bar empties in 400 s).
    static constexpr float kDrainPerSecond = 0.0025f;
    /// Action bar gain per second of game time while eating or drinking.
    static constexpr float kActionPerSecond = 0.3f;
    /// The action finishes once the bar passes this fill.
    static constexpr float kActionDone = 0.9f;
    /// Coins a revive costs.
    static constexpr int kReviveCost = 500;
    /// Coins a finished meal pays.
    static constexpr int kMealReward = 50;

    void OnBegin() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneStay(Collider& other) override;
    void OnZoneExit(Collider& other) override;

    /// The revive: with coins (500, healing 70 % of the starting health) or after a video (40 %).
    void HealPlayer(bool withCoins);
    /// Asks for a rewarded video and remembers what it pays for.
    void WatchVideo(int Option);
    /// Pays what `choice` names; called when a rewarded video has earned its reward.
    void onRewardedVideoCompleted();
    /// Buys the current seller's goods with coins.
    void BuyGemsWithCoins();
    /// Opens and closes the seller panel.
    void OpenToBuy();
    void CloseBuyPnl();
    /// Hides the action prompts, the map, the controls and the attack button.
    void shutPanals();
    /// The camera zoom button: switches the flight controller off and on.
    void zoomInOut(bool);

    static void Register();

private:
    Routine hold();
    Routine waitForCam();
    BaldEagleCharacterScript* flight() const;
    BaldEagleUserControllerScript* inputController() const;
    Animator* animator() const;
    bool carrying() const;
    bool grounded() const;
    bool flying() const;
    int quest() const;
    bool inDropPoint() const;
    SceneObject* carried() const;
    void setFlightEnabled(bool enabled);
    void showControls(bool shown);
    void setMainCamera(bool mainOn);
    void resetEatCamera();
    void freeDrop();
    void bodyOrItem(SceneObject& other);
    void eatProgress(SceneObject& other);
    void pickUp(SceneObject& other);
    void deliver();
    void drink();
    void checkpoint(Collider& other);
    /// Pays a delivery or a drink through the quest manager, which refreshes the coin label.
    void pay(int coins);

    RewardedCompletion::SubscriptionId rewardedSubscription_ = 0;
};

}  // namespace talon

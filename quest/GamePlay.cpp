/*
 * Turns what the bird touches into quest progress, coins, food and drink. Zone callbacks read the
 * other object's tag and lead to eating, drinking, picking up, delivering or a checkpoint, while
 * `OnFrame` drains the two status bars and asks for a revive when one is empty. Eating and
 * drinking share `Action`, `triger` and the action bar. Picking up and letting go switch flight
 * off and start `hold`, which switches it on again. Counts go to the quest manager, and a finished
 * rewarded video acts on the last `choice`.
 */
#include "quest/GamePlay.h"

#include "ads/AdsPlacement.h"
#include "ads/AdsSequence.h"
#include "contracts/QuestRules.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/FaultLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/RunReset.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/packages/MeshEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/Prefs.h"
#include "player/BaldEagleCharacterScript.h"
#include "player/BaldEagleUserControllerScript.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSpecialAttack.h"
#include "quest/EnemyPickedCheck.h"
#include "quest/EnemyTarget.h"
#include "quest/LevelObjects.h"
#include "quest/QuestManager.h"
#include "quest/Seller.h"
#include "quest/UI_Enabler.h"

#include <algorithm>
#include <cmath>

namespace talon {

int GamePlay::EatCount = 0;
int GamePlay::DropCount = 0;
int GamePlay::CheckPoint = 0;

namespace {

// As statics the counters outlive any one GamePlay object, so a reset hook puts all three back to
// 0 together.
RunReset resetCounters([] { GamePlay::EatCount = GamePlay::DropCount = GamePlay::CheckPoint = 0; });

void addFill(const Ref<UiImage>& image, float amount) { LevelObjects::setFill(image, LevelObjects::fill(image) + amount); }

void setBoxCollider(SceneObject& object, bool enabled) {
    if (auto* box = object.getComponent<BoxCollider>()) box->setEnabled(enabled);
}

}  // namespace

BaldEagleCharacterScript* GamePlay::flight() const { return object().getComponent<BaldEagleCharacterScript>(); }

BaldEagleUserControllerScript* GamePlay::inputController() const { return object().getComponent<BaldEagleUserControllerScript>(); }

Animator* GamePlay::animator() const { return object().getComponent<Animator>(); }

bool GamePlay::carrying() const {
    const auto* f = flight();
    return f && f->Picked;
}

bool GamePlay::grounded() const {
    const auto* f = flight();
    return f && f->isGrounded;
}

bool GamePlay::flying() const {
    const auto* f = flight();
    return f && f->isFlying;
}

// Without a quest manager the quest reads as 0, and the QuestRules checks then answer as for quest
// 0.
int GamePlay::quest() const { return questManager ? questManager->currentQuest : 0; }

// The drop button's animator doubles as the "inside a drop point" flag: `OnZoneEnter` enables it
// and `OnZoneExit` disables it. A missing button or animator reads as outside.
bool GamePlay::inDropPoint() const {
    const Animator* a = dropBtn ? dropBtn->getComponent<Animator>() : nullptr;
    return a && a->enabled();
}

// The load is whatever hangs first under `PickPoint`, where `pickUp` parents it. The result can be
// null, so callers test it before use.
SceneObject* GamePlay::carried() const {
    const auto* f = flight();
    return f && f->PickPoint ? f->PickPoint->child(0) : nullptr;
}

void GamePlay::setFlightEnabled(bool enabled) {
    if (auto* f = flight()) f->setEnabled(enabled);
    if (auto* i = inputController()) i->setEnabled(enabled);
}

void GamePlay::showControls(bool shown) {
    if (QuestManager* qm = questManager.get()) {
        qm->showGameButtons(shown);
        qm->showMap(shown);
        qm->showAttackButton(shown);
    }
}

void GamePlay::setMainCamera(bool mainOn) {
    LevelObjects::show(mainCam, mainOn);
    LevelObjects::show(EatCam, !mainOn);
}

// Needs both the camera and its marker; without either, the camera stays where it is.
void GamePlay::resetEatCamera() {
    if (!EatCam || !eatCamInitialPos) return;
    EatCam->setLocalPosition(eatCamInitialPos->localPosition());
    EatCam->setLocalRotation(eatCamInitialPos->localRotation());
}

void GamePlay::OnBegin() {
    questManager = Engine::current().findObjectOfType<QuestManager>();
    // The time scale is global, not per object, so a stop or slowdown left from before is undone
    // here.
    Time::setTimeScale(1);
    mainModel = &object();
    LevelObjects::show(eat, false);
    LevelObjects::show(ActionBar, false);
    LevelObjects::setFill(ActionBar, 0);
    const int skin = Prefs::getInt("setTexture");
    // A stored 0 or less means the plain look, so entry 0 of `PlayerMeshEffects` is never applied.
    // With three entries, 1 and 2 are usable and 3 ends in the error below.
    if (skin <= 0) return;
    if (skin >= static_cast<int>(PlayerMeshEffects.size()) || !PlayerMeshEffects[static_cast<std::size_t>(skin)]) {
        Log::error("GamePlay: the stored \"setTexture\" " + std::to_string(skin) + " names no entry of PlayerMeshEffects (" +
                   std::to_string(PlayerMeshEffects.size()) + " entries); the bird keeps its plain look");
        return;
    }
    SceneObject& effect = *PlayerMeshEffects[static_cast<std::size_t>(skin)];
    effect.setActive(true);
    if (auto* mesh = effect.getComponent<MeshEffect>()) mesh->ApplyTo(object());
}

void GamePlay::OnActivated() {
    // The callback holds a Ref and resolves it only when a video ends, so a GamePlay that is gone
    // by then is skipped instead of being called through a dead `this`.
    Ref<GamePlay> self(this);
    rewardedSubscription_ = RewardedCompletion::subscribe([self] {
        if (GamePlay* g = self.get()) g->onRewardedVideoCompleted();
    });
}

void GamePlay::OnDeactivated() {
    // Pairs with `OnActivated`: an inactive object does not react to a finished video, and
    // switching it on again does not leave two subscriptions.
    RewardedCompletion::unsubscribe(rewardedSubscription_);
    rewardedSubscription_ = 0;
}

void GamePlay::OnFrame() {
    // Other paths hide the drop button too, such as `shutPanals` or leaving a "Dead" zone; while
    // something is carried it comes back on the next frame.
    if (carrying() && !LevelObjects::isShown(dropBtn)) LevelObjects::show(dropBtn, true);
    // F has two meanings. Inside a drop point the press is left to `deliver`, reached from
    // `OnZoneStay`; elsewhere it lets go on the spot. Without the `inDropPoint` test the load
    // could be dropped here before it is delivered and counted.
    if (carrying() && Input::GetKeyDown("F") && !inDropPoint()) freeDrop();
    QuestManager* qm = questManager.get();
    // While either panel is up the bars stop draining, and an empty bar does not call `OpenRevive`
    // again every frame.
    if (qm && (LevelObjects::isShown(qm->FailurePanel) || LevelObjects::isShown(qm->RevivePnl))) return;
    if ((EatStatusBar && LevelObjects::fill(EatStatusBar) <= 0) || (DrinkStatusBar && LevelObjects::fill(DrinkStatusBar) <= 0)) {
        if (qm) qm->OpenRevive();
        return;
    }
    // Scaled by the frame's duration, so the bars empty at the same pace at any frame rate.
    const float drain = kDrainPerSecond * Time::deltaTime();
    addFill(EatStatusBar, -drain);
    addFill(DrinkStatusBar, -drain);
}

void GamePlay::freeDrop() {
    LevelObjects::show(dropBtn, false);
    LevelObjects::show(eat, false);
    if (Animator* a = animator()) a->SetBool("Picked", false);
    // No null test is needed: the caller has just seen `carrying()` return true, which requires a
    // flight controller.
    flight()->Picked = false;
    setFlightEnabled(false);
    if (SceneObject* thing = carried()) {
        thing->setParent(nullptr);
        if (auto* body = thing->getComponent<Rigidbody>()) body->setIsKinematic(false);
        // Undoes `pickUp`, which switched the box off for the carry.
        setBoxCollider(*thing, true);
        Log::info(thing->name());
        if (auto* check = thing->getComponent<EnemyPickedCheck>()) {
            check->Picked(false);
            // Hands the rest of the fall to EnemyPickedCheck, which looks for ground until it
            // finds some and then clears this flag.
            check->Dropped = true;
        }
    }
    StartRoutine(hold());
}

void GamePlay::OnZoneEnter(Collider& other) {
    SceneObject& o = other.object();
    Animator* dropAnimator = dropBtn ? dropBtn->getComponent<Animator>() : nullptr;
    // Arrival is taken once: with the animator already enabled, entering another "DropPoint" zone
    // changes nothing.
    if (dropAnimator && LevelObjects::isShown(dropBtn) && !dropAnimator->enabled() && o.compareTag("DropPoint")) {
        dropAnimator->setEnabled(true);
        if (SceneObject* hint = dropBtn->child(1)) hint->setActive(true);
    }
    checkpoint(other);
}

void GamePlay::checkpoint(Collider& other) {
    SceneObject& o = other.object();
    const int q = quest();
    const bool ally = QuestRules::alliesAreCheckpoints(q) && o.compareTag("Ally");
    const bool nest = QuestRules::nestIsCheckpoint(q) && o.name() == "Nest";
    if (!ally && !nest) return;
    // Switched off before the count, so a box that has fired does not fire again when the bird
    // comes back to the same ally or nest.
    setBoxCollider(o, false);
    QuestManager* qm = need(questManager, *this, "questManager");
    if (!qm) return;
    qm->count(QuestCounter::CheckPoint);
    if (const SceneObject* effect = qm->WinParticles.get()) {
        Engine& engine = this->engine();
        engine.destroy(engine.instantiate(*effect, object().position(), effect->rotation()), 1.5f);
    }
}

void GamePlay::OnZoneStay(Collider& other) {
    SceneObject& o = other.object();
    // One load at a time: while carrying, bodies and items are passed over, the load itself
    // included, as it keeps its "Dead" or "Pickable" tag.
    if ((o.compareTag("Dead") || o.compareTag("Pickable")) && !carrying()) bodyOrItem(o);
    if (o.compareTag("DropPoint") && carrying() && Input::GetKeyDown("F")) deliver();
    if (o.compareTag("Drink") && grounded()) drink();
}

void GamePlay::bodyOrItem(SceneObject& other) {
    const bool dead = other.compareTag("Dead");
    if (!Action && dead && grounded()) LevelObjects::show(eat, true);
    const int q = quest();
    // The eat button asks for a grounded bird, the pick button for a flying one and a quest that
    // allows the load. Prey is recognised by its EnemyTarget, which `deliver` destroys, so a
    // delivered body is no longer offered.
    const bool offerPrey = other.getComponent<EnemyTarget>() && QuestRules::carriesPrey(q) && flying();
    const bool offerItem = other.compareTag("Pickable") && QuestRules::carriesItems(q) && flying();
    LevelObjects::show(pickBtn, offerPrey || offerItem);
    // `triger` keeps a second press from restarting the meal, while `Action` lets this call and
    // the following ones advance the bar.
    if (Input::GetKeyDown("E") && !triger) {
        triger = true;
        LevelObjects::show(ActionBar, true);
        setMainCamera(false);
        if (dead && mainModel) mainModel->lookAt(other.position());
        if (Animator* a = animator()) a->Play("Eat");
        showControls(false);
        Action = true;
    }
    if (Action) eatProgress(other);
    if (Input::GetKeyDown("P")) pickUp(other);
}

void GamePlay::eatProgress(SceneObject& other) {
    addFill(ActionBar, kActionPerSecond * Time::deltaTime());
    // The bar itself holds the progress between calls; the meal is finished by the first call that
    // finds it above `kActionDone`, and everything below runs once for that meal.
    if (LevelObjects::fill(ActionBar) <= kActionDone) return;
    if (QuestManager* qm = need(questManager, *this, "questManager")) qm->count(QuestCounter::Eat, kMealReward);
    addFill(EatStatusBar, 0.3f);
    // The view stays on the eat camera for a moment, since the switch back waits inside the
    // routine.
    StartRoutine(waitForCam());
    LevelObjects::show(ActionBar, false);
    triger = false;
    LevelObjects::setFill(ActionBar, 0);
    LevelObjects::show(eat, false);
    showControls(true);
    Action = false;
    Engine::current().destroy(other);
}

void GamePlay::pickUp(SceneObject& other) {
    BaldEagleCharacterScript* f = flight();
    // Tested before anything is changed, so a failed pickup leaves both the bird and the object as
    // they were.
    if (!f || !f->PickPoint) {
        Log::error("GamePlay: the bird has no flight controller with a PickPoint to carry \"" + other.name() + "\"");
        return;
    }
    LevelObjects::show(eat, false);
    LevelObjects::show(pickBtn, false);
    setBoxCollider(other, false);
    object().lookAt(other.position());
    if (Animator* a = animator()) a->Play("Pick");
    if (auto* body = other.getComponent<Rigidbody>()) body->setUseGravity(true);
    if (Animator* a = animator()) a->SetBool("Picked", true);
    other.setParent(f->PickPoint.get(), false);
    // With these two lines the load sits exactly on `PickPoint` with no turn of its own, whatever
    // pose it had on the ground.
    other.setLocalPosition(Vec3(0));
    other.setLocalRotation(identityRotation());
    f->Picked = true;
    setFlightEnabled(false);
    // An item's marker is found by position, as child 0, so the order of its children matters;
    // `deliver` destroys that same child.
    if (other.compareTag("Pickable"))
        if (SceneObject* marker = other.child(0)) marker->setActive(false);
    if (auto* check = other.getComponent<EnemyPickedCheck>()) {
        check->Picked(true);
        check->Dropped = false;
    }
    StartRoutine(hold());
}

void GamePlay::deliver() {
    LevelObjects::show(dropBtn, false);
    LevelObjects::show(eat, false);
    SceneObject* thing = carried();
    EnemyPickedCheck* check = thing ? thing->getComponent<EnemyPickedCheck>() : nullptr;
    if (thing) {
        thing->setParent(nullptr);
        if (auto* body = thing->getComponent<Rigidbody>()) {
            body->setUseGravity(true);
            body->setIsKinematic(false);
        }
        setBoxCollider(*thing, false);
        if (auto* target = thing->getComponent<EnemyTarget>()) Engine::current().destroy(*target);
    }
    if (Animator* a = animator()) a->SetBool("Picked", false);
    // `OnZoneStay` calls this only while `carrying()` is true, so the flight controller exists.
    flight()->Picked = false;
    if (check) {
        check->Picked(false);
        check->Dropped = true;
    }
    // A body is paid for at once but stays in the level for another 20 seconds before it is
    // destroyed.
    if (thing && thing->compareTag("Dead") && check) {
        pay(Random::range(50, 100));
        engine().destroy(*thing, 20);
    }
    if (thing && thing->compareTag("Pickable")) {
        // The prompt serves as proof that the item is still unpaid: it is destroyed along with the
        // payment, so delivering the same item again earns nothing.
        if (UI_Enabler* prompt = thing->getComponentInChildren<UI_Enabler>()) {
            Engine& engine = this->engine();
            if (SceneObject* first = thing->child(0)) engine.destroy(*first);
            engine.destroy(prompt->object());
            pay(Random::range(40, 80));
        }
    }
    StartRoutine(hold());
    // Quest progress is separate from the coins: a load that matched neither branch above still
    // counts as a drop.
    if (QuestManager* qm = need(questManager, *this, "questManager")) qm->count(QuestCounter::Drop);
}

void GamePlay::drink() {
    // The drink button gives way while the eat button is shown, so the two do not appear together.
    if (!Action) LevelObjects::show(drinkBtn, !LevelObjects::isShown(eat));
    if (Input::GetKeyDown("D") && !triger) {
        showControls(false);
        triger = true;
        LevelObjects::show(ActionBar, true);
        Action = true;
        if (Animator* a = animator()) a->Play("Eat");
    }
    // Drinking fills the same action bar as a meal but leaves the cameras alone, so it does not
    // need `waitForCam` at the end.
    if (!Action) return;
    addFill(ActionBar, kActionPerSecond * Time::deltaTime());
    if (LevelObjects::fill(ActionBar) <= kActionDone) return;
    // A finished drink adds to what is left instead of refilling the bar: 0.3 becomes 0.7.
    addFill(DrinkStatusBar, 0.4f);
    LevelObjects::show(ActionBar, false);
    LevelObjects::show(drinkBtn, false);
    triger = false;
    Action = false;
    LevelObjects::setFill(ActionBar, 0);
    LevelObjects::show(eat, false);
    pay(Random::range(25, 60));
    showControls(true);
}

// Without a quest manager the coins go straight to the "coins" funds, so the reward is not lost.
void GamePlay::pay(int coins) {
    if (QuestManager* qm = questManager.get())
        qm->UpdateScore(coins);
    else
        Currency::increaseFunds("coins", coins);
}

void GamePlay::OnZoneExit(Collider& other) {
    const SceneObject& o = other.object();
    if (o.compareTag("Dead")) {
        LevelObjects::show(eat, false);
        LevelObjects::show(ActionBar, false);
        LevelObjects::show(pickBtn, false);
        LevelObjects::show(dropBtn, false);
        resetEatCamera();
        // Leaving a body brings the main camera back by the same delayed route as a finished meal.
        StartRoutine(waitForCam());
    } else if (o.compareTag("Drink")) {
        LevelObjects::show(drinkBtn, false);
        LevelObjects::show(ActionBar, false);
    } else if (o.compareTag("DropPoint")) {
        // Disabling the animator is what makes `inDropPoint` false, so from now on F is a free
        // drop again.
        if (Animator* a = dropBtn ? dropBtn->getComponent<Animator>() : nullptr) a->setEnabled(false);
        if (SceneObject* hint = dropBtn ? dropBtn->child(1) : nullptr) hint->setActive(false);
    } else if (o.compareTag("Pickable")) {
        LevelObjects::show(pickBtn, false);
    }
}

// Common ending of `pickUp`, `freeDrop` and `deliver`, each of which has switched flight and input
// off. After one second both return, with the bird marked neither grounded nor flying.
Routine GamePlay::hold() {
    co_await WaitSeconds{1};
    setFlightEnabled(true);
    if (auto* f = flight()) {
        f->isGrounded = false;
        f->isFlying = false;
    }
}

// Puts the eat camera back to its starting pose along with the switch, so the next meal begins
// from the same view.
Routine GamePlay::waitForCam() {
    co_await WaitSeconds{1.5};
    resetEatCamera();
    setMainCamera(true);
    if (QuestManager* qm = questManager.get()) {
        qm->showGameButtons(true);
        qm->showMap(true);
    }
}

// Coins heal 70 percent of the starting health and set both bars to 0.9; a video heals 40 percent
// and sets them to 0.8. With a starting health of 150 that is 105 or 60 points, so a bird at -10
// ends at 95 or 50. The sum is capped at the starting health.
void GamePlay::HealPlayer(bool withCoins) {
    QuestManager* qm = questManager.get();
    PlayerHealth* health = object().getComponent<PlayerHealth>();
    const int startHealth = health ? static_cast<int>(std::floor(health->startingHealth)) : 0;
    const int nowHealth = health ? static_cast<int>(std::floor(health->currentHealth)) : 0;
    int healed = 0;
    if (withCoins) {
        // Returns before anything is changed: with too few coins the bird is not healed and the
        // shop opens instead.
        if (!qm || qm->TotalScore < kReviveCost) {
            if (qm) qm->GoToShop();
            return;
        }
        // The bars are set outright, not added to. Left empty, one of them would make `OnFrame`
        // open the revive offer again.
        LevelObjects::setFill(EatStatusBar, 0.9f);
        LevelObjects::setFill(DrinkStatusBar, 0.9f);
        Log::info("Revive with coins");
        qm->UpdateScore(-kReviveCost);
        // Integer arithmetic, so the multiplication must come first: 70 * 55 / 100 gives 38,
        // whereas 55 / 100 would already be 0.
        healed = 70 * startHealth / 100;
    } else {
        LevelObjects::setFill(EatStatusBar, 0.8f);
        LevelObjects::setFill(DrinkStatusBar, 0.8f);
        Log::info("revive with video");
        healed = 40 * startHealth / 100;
    }
    if (qm) LevelObjects::show(qm->RevivePnl, false);
    showControls(true);
    if (auto* f = flight()) f->setEnabled(true);
    // The tag and, below, the time scale go back to their playing values, ending the state the
    // revive offer put the bird in.
    object().setTag("Player");
    if (health) health->currentHealth = static_cast<float>(std::min(nowHealth + healed, startHealth));
    Time::setTimeScale(1);
    Trace::narrate(withCoins ? "Revived with coins" : "Revived after a video");
}

// `Option` names the reward: 1 a revive, 2 the seller's goods, 3 a doubled run score. It waits in
// `choice` until `onRewardedVideoCompleted` reads it; other values give nothing.
void GamePlay::WatchVideo(int Option) {
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowRewardedAds(static_cast<int>(AdsPlacement::onReward));
    choice = Option;
}

void GamePlay::onRewardedVideoCompleted() {
    QuestManager* qm = questManager.get();
    switch (choice) {
        case 1: HealPlayer(false); break;
        case 2: {
            // The qualified name is needed because the member `Seller` hides the class of the same
            // name inside GamePlay.
            auto* seller = Seller ? Seller->getComponent<talon::Seller>() : nullptr;
            if (seller && seller->Sold) {
                Log::info("GamePlay: the seller is sold out; the video buys nothing");
                break;
            }
            LevelObjects::show(gemsBoughtPnl, true);
            LevelObjects::show(BuyGemsPnl, false);
            if (seller) seller->sell();
            if (qm) qm->count(QuestCounter::CheckPoint);
            Log::info("sold with video");
            break;
        }
        case 3:
            if (!qm) break;
            // The coin label keeps the balance UpdateScore gave it; the panel shows the run score.
            qm->UpdateScore(qm->currentScore);
            qm->currentScore *= 2;
            if (qm->scoreOnSuccess) qm->scoreOnSuccess->text = std::to_string(qm->currentScore);
            Log::info("double reward");
            break;
        default: break;
    }
}

// `CloseBuyPnl` reverses these steps one by one, so a step added here needs its counterpart there.
// Only the flight controller is switched, not the input controller.
void GamePlay::OpenToBuy() {
    LevelObjects::show(BuyGemsPnl, true);
    showControls(false);
    setMainCamera(false);
    if (auto* f = flight()) f->setEnabled(false);
}

void GamePlay::CloseBuyPnl() {
    LevelObjects::show(BuyGemsPnl, false);
    showControls(true);
    setMainCamera(true);
    if (auto* f = flight()) f->setEnabled(true);
}

// All tests come before the first change, so a refused purchase costs nothing. A balance equal to
// the price is enough: at a price of 200, 200 coins buy and 199 lead to the shop.
void GamePlay::BuyGemsWithCoins() {
    auto* seller = Seller ? Seller->getComponent<talon::Seller>() : nullptr;
    if (!seller) {
        Log::error("GamePlay.BuyGemsWithCoins: no seller is in reach; nothing is bought");
        return;
    }
    if (seller->Sold) {
        Log::info("GamePlay.BuyGemsWithCoins: the seller is sold out; nothing is bought");
        return;
    }
    QuestManager* qm = questManager.get();
    if (!qm) return;
    const int price = seller->price;
    if (qm->TotalScore < price) {
        qm->GoToShop();
        return;
    }
    LevelObjects::show(gemsBoughtPnl, true);
    LevelObjects::show(BuyGemsPnl, false);
    qm->UpdateScore(-price);
    // A purchase counts as a checkpoint, just as it does when paid for with a video.
    qm->count(QuestCounter::CheckPoint);
    Log::info("sold with coins");
    seller->sell();
}

void GamePlay::shutPanals() {
    LevelObjects::show(eat, false);
    LevelObjects::show(pickBtn, false);
    LevelObjects::show(dropBtn, false);
    if (QuestManager* qm = questManager.get()) {
        qm->showMap(false);
        qm->showAttackButton(false);
        qm->showGameButtons(false);
    }
}

// The argument is ignored: the controller's own enabled state is flipped, so two calls cancel out.
// While target selection is armed the controller goes off whatever its state was.
void GamePlay::zoomInOut(bool) {
    BaldEagleCharacterScript* f = flight();
    if (!f) return;
    const auto* special = object().getComponent<PlayerSpecialAttack>();
    if (special && special->ActiveAttack)
        f->setEnabled(false);
    else
        f->setEnabled(!f->enabled());
}

// The registered names are plain strings the compiler does not tie to the members, so renaming a
// member leaves its registered name unchanged until the string is edited too.
void GamePlay::Register() {
    TypeRegistry::instance()
        .add<GamePlay>("GamePlay")
        .field("mainCam", &GamePlay::mainCam)
        .field("EatCam", &GamePlay::EatCam)
        .field("eatCamInitialPos", &GamePlay::eatCamInitialPos)
        .field("PlayerMeshEffects", &GamePlay::PlayerMeshEffects)
        .field("BuyGemsPnl", &GamePlay::BuyGemsPnl)
        .field("gemsBoughtPnl", &GamePlay::gemsBoughtPnl)
        .field("eat", &GamePlay::eat)
        .field("drinkBtn", &GamePlay::drinkBtn)
        .field("pickBtn", &GamePlay::pickBtn)
        .field("dropBtn", &GamePlay::dropBtn)
        .field("ActionBar", &GamePlay::ActionBar)
        .field("EatStatusBar", &GamePlay::EatStatusBar)
        .field("DrinkStatusBar", &GamePlay::DrinkStatusBar)
        .state("questManager", &GamePlay::questManager)
        .state("mainModel", &GamePlay::mainModel)
        .state("Action", &GamePlay::Action)
        .state("triger", &GamePlay::triger)
        .state("Seller", &GamePlay::Seller)
        .state("choice", &GamePlay::choice)
        .staticField("EatCount", &GamePlay::EatCount)
        .staticField("DropCount", &GamePlay::DropCount)
        .staticField("CheckPoint", &GamePlay::CheckPoint)
        .handler("HealPlayer", &GamePlay::HealPlayer)
        .handler("WatchVideo", &GamePlay::WatchVideo)
        .handler("BuyGemsWithCoins", &GamePlay::BuyGemsWithCoins)
        .handler("OpenToBuy", &GamePlay::OpenToBuy)
        .handler("CloseBuyPnl", &GamePlay::CloseBuyPnl)
        .handler("shutPanals", &GamePlay::shutPanals)
        .handler("zoomInOut", &GamePlay::zoomInOut)
        .handler("onRewardedVideoCompleted", &GamePlay::onRewardedVideoCompleted);
}

}  // namespace talon

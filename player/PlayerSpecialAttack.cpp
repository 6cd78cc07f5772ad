/*
 * Runs the special attack as a chain of stages. `Activate_Deacivate_Targets` toggles aiming
 * (`ActiveAttack`), a touch on a valid creature starts the dive (`Attack`), and the physics step
 * then moves the bird until contact. From there the routine `waitForAtatck` deals the damage,
 * restores cameras, panels and flight, and spends one attack. `hit` carries the chosen creature
 * from the touch to the dive. `CheckForAttacks` stores the remaining count and sets the button to
 * match it.
 */
#include "player/PlayerSpecialAttack.h"

#include "contracts/LevelContracts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/packages/NpcAi.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "player/BaldEagleCharacterScript.h"
#include "player/BaldEagleUserControllerScript.h"
#include "contracts/QuestRules.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

namespace talon {

Ref<PlayerSpecialAttack> PlayerSpecialAttack::ins;

namespace {

RunReset resetInstance([] { PlayerSpecialAttack::ins = {}; });

bool shown(const Ref<SceneObject>& object) { return object && object->activeSelf(); }

void show(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* o = object.get()) o->setActive(on);
}

void showFirstChild(const Ref<SceneObject>& object, bool on) {
    if (SceneObject* child = object ? object->child(0) : nullptr) child->setActive(on);
}

void setBoxCollider(SceneObject& object, bool enabled) {
    if (auto* box = object.getComponent<BoxCollider>()) box->setEnabled(enabled);
}

UiImage* imageOf(const Button& button) {
    // An image assigned to the button wins over the one on its own object.
    if (UiImage* image = button.image.get()) return image;
    return button.object().getComponent<UiImage>();
}

void setFill(const Ref<Button>& button, float amount) {
    if (UiImage* image = button ? imageOf(*button) : nullptr) image->setFillAmount(amount);
}

void showMap(bool on) {
    if (QuestFlow* quests = QuestFlow::live.get())
        if (Canvas* map = quests->mapPnl.get()) map->setEnabled(on);
}

bool carryingQuest() {
    const QuestFlow* quests = QuestFlow::live.get();
    return quests && QuestRules::carriesKill(quests->currentQuest);
}

}  // namespace

BaldEagleCharacterScript* PlayerSpecialAttack::flight() const { return object().getComponent<BaldEagleCharacterScript>(); }

void PlayerSpecialAttack::setAnimatorBool(const char* name, bool value) {
    if (Animator* a = anim.get()) a->SetBool(name, value);
}

void PlayerSpecialAttack::enableFlight() {
    if (BaldEagleCharacterScript* bird = flight()) bird->setEnabled(true);
    if (auto* input = object().getComponent<BaldEagleUserControllerScript>()) input->setEnabled(true);
}

void PlayerSpecialAttack::OnBegin() {
    ins = this;
    anim = object().getComponent<Animator>();
    // Orbiting moves this camera, so its starting place is kept and put back after each attack.
    if (OtherCam) camInitialPos = OtherCam->localPosition();
    remainaingAttacks = Prefs::getInt("Attack");
    CheckForAttacks();
}

void PlayerSpecialAttack::Activate_Deacivate_Targets() {
    BaldEagleCharacterScript* bird = flight();
    // Aiming can be toggled only in flight, with nothing carried and at least one attack left.
    if (!bird || !bird->isFlying || bird->Picked || remainaingAttacks < 1) return;
    const std::vector<QuestTarget*> targets = Engine::current().findObjectsOfType<QuestTarget>();
    if (targets.empty()) return;
    // Called on every target whichever way the mode is switching.
    for (QuestTarget* target : targets) target->EnableTarget();
    ActiveAttack = !ActiveAttack;
    // Flight control is flipped along with aiming, except while the zoom panel is up, when it is
    // left as it is.
    if (!shown(ZoomPnl)) bird->setEnabled(!bird->enabled());
}

void PlayerSpecialAttack::OnPhysicsStep() {
    // The order matters: a touch that selects a creature starts the dive in the same step, and on
    // contact the dive clears `Attack`, so the orbit begins in that step as well.
    selectByTouch();
    dive();
    orbit();
}

void PlayerSpecialAttack::selectByTouch() {
    if (Input::touchCount() < 1 || !ActiveAttack) return;
    const Touch touch = Input::GetTouch(0);
    // Only the start of a touch counts, so a finger held down does not select again.
    if (touch.phase != TouchPhase::Began) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    if (!Physics::Raycast(camera->ScreenPointToRay(touch.position), hit)) return;
    SceneObject& creature = hit.object();
    Log::info("ray");
    Log::info(creature.name());
    if (!creature.compareTag("Respawn") || !creature.getComponent<QuestTarget>()) return;

    // Aiming is on here, so this switches it off if its own guards still pass. It has to run
    // before the zoom panel is hidden below, because it reads that panel's state.
    Activate_Deacivate_Targets();
    setAnimatorBool("StartAttack", true);
    show(OtherCam, true);
    showFirstChild(OtherCam, true);
    show(MainCam, false);
    Attack = true;
    // Stays off for the dive and the contact scene; `waitForAtatck` turns it back on unless the
    // prey is carried away.
    setBoxCollider(creature, false);
    Log::info(creature.name());
    if (shown(ZoomCamera)) {
        show(ZoomCamera, false);
        show(OtherCam, true);
    }
    if (shown(ZoomPnl)) show(ZoomPnl, false);
    if (shown(MainPnl)) show(MainPnl, false);
    showMap(false);
    if (AttackBtn) AttackBtn->object().setActive(false);
}

void PlayerSpecialAttack::dive() {
    if (!Attack) return;
    Collider* target = hit.collider.get();
    if (!target) {
        // The creature is gone before contact: the dive ends without a kill and spends nothing,
        // and the bird flies again as after a finished dive.
        Attack = false;
        setAnimatorBool("StartAttack", false);
        showFirstChild(OtherCam, false);
        show(OtherCam, false);
        show(MainCam, true);
        if (OtherCam) OtherCam->setLocalPosition(camInitialPos);
        show(MainPnl, true);
        showMap(true);
        if (AttackBtn) AttackBtn->object().setActive(true);
        enableFlight();
        // No attack was spent, so this stores the same count again and restarts the button's
        // refill.
        CheckForAttacks();
        return;
    }
    SceneObject& creature = target->object();
    // A fixed distance per physics step, not scaled by time, so the dive's speed follows the step
    // rate.
    object().translate(Vec3(0, 0, kDiveStep));
    object().lookAt(creature.position());
    if (glm::distance(creature.position(), object().position()) >= kContactDistance) return;
    setAnimatorBool("StartAttack", false);
    setAnimatorBool("EndAttack", true);
    // `waitForAtatck` sets the scale back to 1.
    Time::setTimeScale(kContactTimeScale);
    if (shown(ZoomCamera)) show(ZoomCamera, false);
    // Ends the movement, so the routine below is started once per dive, and lets the orbit camera
    // run.
    Attack = false;
    showFirstChild(OtherCam, false);
    StartRoutine(waitForAtatck(&creature));
}

void PlayerSpecialAttack::orbit() {
    SceneObject* camera = OtherCam.get();
    if (!camera || !camera->activeSelf() || Attack) return;
    const Vec3 bird = object().position();
    // Also a fixed amount per physics step; the camera is then turned back to face the bird.
    camera->rotateAround(bird, axis::up, kOrbitStep);
    camera->lookAt(bird);
}

// Adding up the waits: effect and sound at 0.5, damage at 1, normal time scale at 1.5, cameras and
// flight at 4, panels and the spent attack at 4.5. The creature may vanish during any wait, so it
// is held by `Ref` and tested before each use.
Routine PlayerSpecialAttack::waitForAtatck(Ref<SceneObject> creature) {
    co_await WaitSeconds{0.5};
    if (const SceneObject* effect = HitParticles.get(); effect && creature)
        Engine::current().instantiate(*effect, creature->position(), effect->rotation());
    if (atkSound)
        if (auto* source = object().getComponent<AudioSource>()) source->PlayOneShot(atkSound);
    co_await WaitSeconds{0.5};
    if (NpcAi* ai = creature ? creature->getComponent<NpcAi>() : nullptr) ai->Damage(kKillDamage, NpcAi::AttackerKind::Player);
    co_await WaitSeconds{0.5};
    Time::setTimeScale(1);
    co_await WaitSeconds{2.5};

    if (shown(ZoomCamera)) show(ZoomCamera, false);
    show(MainCam, true);
    show(OtherCam, false);
    setAnimatorBool("EndAttack", false);
    if (OtherCam) OtherCam->setLocalPosition(camInitialPos);
    // Fetched after the waits rather than kept across them; the last stage looks it up again for
    // the same reason.
    BaldEagleCharacterScript* bird = flight();
    if (SceneObject* prey = creature.get()) {
        SceneObject* pickPoint = bird ? bird->PickPoint.get() : nullptr;
        if (carryingQuest() && pickPoint) {
            // The parent is set first because the local position and rotation below are relative
            // to it. `Picked` then keeps aiming from being toggled while the prey is carried.
            prey->setParent(pickPoint);
            bird->Picked = true;
            prey->setLocalPosition(Vec3(0));
            prey->setLocalRotation(identityRotation());
            setAnimatorBool("Picked", true);
        } else {
            setBoxCollider(*prey, true);
        }
    }
    enableFlight();
    co_await WaitSeconds{0.5};

    if (BaldEagleCharacterScript* b = flight()) b->isGrounded = false;
    show(MainPnl, true);
    showMap(true);
    if (AttackBtn) AttackBtn->object().setActive(true);
    // Spent only at the end of the full sequence; a dive whose creature disappeared does not get
    // here.
    remainaingAttacks -= 1;
    setFill(AttackBtn, 0);
    CheckForAttacks();
}

void PlayerSpecialAttack::CheckForAttacks() {
    Prefs::setInt("Attack", remainaingAttacks);
    if (Text* label = AttacksLeft.get()) label->text = std::to_string(remainaingAttacks);
    // With attacks left, the button empties and refills before it can be used; with none, it shows
    // a full image and stays disabled.
    if (remainaingAttacks >= 1) {
        setFill(AttackBtn, 0);
        if (AttackBtn) StartRoutine(RefillButton(AttackBtn));
    } else {
        setFill(AttackBtn, 1);
    }
    // The refill makes it interactable again when it completes.
    if (Button* button = AttackBtn.get()) button->interactable = false;
}

Routine PlayerSpecialAttack::RefillButton(Ref<Button> Btn) {
    Log::info("refill");
    UiImage* image = Btn ? imageOf(*Btn) : nullptr;
    if (!image) co_return;
    // A nearly full image counts as ready. `CheckForAttacks` empties it just before starting this
    // routine, so that path goes through the loop below.
    if (image->fillAmount() >= 0.9f) {
        Btn->interactable = true;
        co_return;
    }
    Ref<UiImage> fill(image);
    // Steps of 0.05 from empty take about 20 waits of 0.01 s, so at least roughly 0.2 s. The image
    // may go during a wait, hence the test both before and after it.
    while (fill && fill->fillAmount() < 1) {
        co_await WaitSeconds{0.01};
        if (fill) fill->setFillAmount(fill->fillAmount() + 0.05f);
    }
    // Removes any overshoot left by the last step.
    if (fill) fill->setFillAmount(1);
    if (Btn) Btn->interactable = true;
}

void PlayerSpecialAttack::Register() {
    TypeRegistry::instance()
        .add<PlayerSpecialAttack>("PlayerSpecialAttack")
        .field("MainCam", &PlayerSpecialAttack::MainCam)
        .field("OtherCam", &PlayerSpecialAttack::OtherCam)
        .field("HitParticles", &PlayerSpecialAttack::HitParticles)
        .field("atkSound", &PlayerSpecialAttack::atkSound)
        .field("ZoomCamera", &PlayerSpecialAttack::ZoomCamera)
        .field("ZoomPnl", &PlayerSpecialAttack::ZoomPnl)
        .field("MainPnl", &PlayerSpecialAttack::MainPnl)
        .field("AttacksLeft", &PlayerSpecialAttack::AttacksLeft)
        .field("AttackBtn", &PlayerSpecialAttack::AttackBtn)
        .state("anim", &PlayerSpecialAttack::anim)
        .state("ActiveAttack", &PlayerSpecialAttack::ActiveAttack)
        .state("Attack", &PlayerSpecialAttack::Attack)
        .state("camInitialPos", &PlayerSpecialAttack::camInitialPos)
        .state("remainaingAttacks", &PlayerSpecialAttack::remainaingAttacks)
        .staticField("ins", &PlayerSpecialAttack::ins)
        .handler("Activate_Deacivate_Targets", &PlayerSpecialAttack::Activate_Deacivate_Targets)
        .handler("CheckForAttacks", &PlayerSpecialAttack::CheckForAttacks);
}

}  // namespace talon

/*
 * Translates polled input into calls and field writes on the flight controller. Key presses become
 * one-time actions in the frame step, held keys move `upDown` in the same step, and the axes are
 * copied in the physics step. Nothing happens while the controller reference is empty.
 */
#include "player/BaldEagleUserControllerScript.h"

#include "platform/core/Clock.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "player/BaldEagleCharacterScript.h"

#include <algorithm>

namespace talon {

void BaldEagleUserControllerScript::OnBegin() { baldEagleCharacter = object().getComponent<BaldEagleCharacterScript>(); }

void BaldEagleUserControllerScript::OnFrame() {
    BaldEagleCharacterScript* bird = baldEagleCharacter.get();
    if (!bird) return;
    // `Soar` itself ignores the press unless the bird is grounded.
    if (Input::GetButtonDown("Jump")) bird->Soar();
    if (Input::GetKeyDown("J")) bird->Jump();
    if (Input::GetKeyDown("H")) bird->Hit();
    if (Input::GetKeyDown("N")) bird->SitDown();
    if (Input::GetKeyDown("U")) bird->StandUp();
    if (Input::GetKeyDown("K")) bird->Down();
    if (Input::GetKeyDown("R")) bird->Rebirth();
    if (Input::GetKeyDown("G")) bird->Grooming();
    if (Input::GetKeyDown("T")) bird->TailGrooming();
    if (Input::GetButtonDown("Fire2")) bird->Attack2();
    if (Input::GetKeyDown("V")) bird->Call();
    if (Input::GetKeyDown("C")) bird->CrouchStart();
    if (Input::GetKeyUp("C")) bird->CrouchEnd();
    if (Input::GetKeyDown("R")) bird->RunStart();
    if (Input::GetKeyUp("R")) bird->RunEnd();
    if (Input::GetButtonDown("Fire1")) bird->Attack();

    // At 1/60 s and the default rate, a held key moves `upDown` by 0.05.
    const float step = Time::deltaTime() * upDownInputSpeed;
    // Written on release too, since `Move` reads the flag to decide on vertical motion. With both
    // keys held the steps cancel, except at the dive limit: -1 stays clamped, then rises to -0.95.
    bird->downFly = Input::GetKey("N");
    if (bird->downFly) bird->upDown = std::clamp(bird->upDown - step, -1.0f, 1.0f);
    bird->upFly = Input::GetKey("U");
    if (bird->upFly) bird->upDown = std::clamp(bird->upDown + step, -1.0f, 1.0f);
}

void BaldEagleUserControllerScript::OnPhysicsStep() {
    BaldEagleCharacterScript* bird = baldEagleCharacter.get();
    if (!bird) return;
    bird->forwardAcceleration = Input::GetAxis("Vertical");
    // Full deflection gives 0.25, which `Move` turns into 25 degrees per second.
    bird->yawVelocity = Input::GetAxis("Horizontal") * kTurnShare;
}

void BaldEagleUserControllerScript::Register() {
    TypeRegistry::instance()
        .add<BaldEagleUserControllerScript>("BaldEagleUserControllerScript")
        .field("upDownInputSpeed", &BaldEagleUserControllerScript::upDownInputSpeed)
        .state("baldEagleCharacter", &BaldEagleUserControllerScript::baldEagleCharacter);
}

}  // namespace talon

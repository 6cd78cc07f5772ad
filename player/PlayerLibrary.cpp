/*
 * Runs the static `Register` of each component class of the bird and its combat, one after
 * another, so that a single call covers the whole set.
 */
#include "player/PlayerLibrary.h"

#include "player/ApplyDamage.h"
#include "player/BaldEagleCameraScript.h"
#include "player/BaldEagleCharacterScript.h"
#include "player/BaldEagleUserControllerScript.h"
#include "player/Bullet.h"
#include "player/CameraScopeController.h"
#include "player/DestroyObjectC.h"
#include "player/DoorController.h"
#include "player/DunkleosteusCameraScript.h"
#include "player/FrogCameraScript.h"
#include "player/GroundRotate.h"
#include "player/PlayerAttack.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSpecialAttack.h"
#include "player/RotateCameraAround.h"
#include "player/TakeOffButton.h"
#include "player/glassBreaker.h"
#include "player/playAnimation.h"

namespace talon {

// The registry name and the fields stay with each class: `TakeOffButton::Register`, for one, adds
// "TakeOffButton" with its required field "button". A new component class needs both its include
// above and its call here, or this function leaves it unregistered.
void registerPlayerLibrary() {
    BaldEagleCharacterScript::Register();
    BaldEagleUserControllerScript::Register();
    BaldEagleCameraScript::Register();
    PlayerAttack::Register();
    ApplyDamage::Register();
    Bullet::Register();
    PlayerSpecialAttack::Register();
    PlayerHealth::Register();
    CameraScopeController::Register();
    DunkleosteusCameraScript::Register();
    FrogCameraScript::Register();
    RotateCameraAround::Register();
    GroundRotate::Register();
    DoorController::Register();
    glassBreaker::Register();
    DestroyObjectC::Register();
    playAnimation::Register();
    TakeOffButton::Register();
}

}  // namespace talon

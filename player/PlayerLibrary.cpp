#include "player/PlayerLibrary.h"

#include "player/BaldEagleCharacterScript.h"
#include "player/BaldEagleUserControllerScript.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSpecialAttack.h"

namespace talon {

void registerPlayerLibrary() {
    BaldEagleCharacterScript::Register();
    BaldEagleUserControllerScript::Register();
    PlayerHealth::Register();
    PlayerSpecialAttack::Register();
}

}  // namespace talon

#include "player/PlayerSpecialAttack.h"

#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Prefs.h"

namespace talon {

Ref<PlayerSpecialAttack> PlayerSpecialAttack::ins;

namespace {
RunReset resetInstance([] { PlayerSpecialAttack::ins = {}; });
}

void PlayerSpecialAttack::OnBegin() {
    ins = this;
    remainaingAttacks = Prefs::getInt("Attack");
    CheckForAttacks();
}

void PlayerSpecialAttack::CheckForAttacks() { Prefs::setInt("Attack", remainaingAttacks); }

void PlayerSpecialAttack::Register() {
    TypeRegistry::instance()
        .add<PlayerSpecialAttack>("PlayerSpecialAttack")
        .field("AttackBtn", &PlayerSpecialAttack::AttackBtn)
        .state("ActiveAttack", &PlayerSpecialAttack::ActiveAttack)
        .state("remainaingAttacks", &PlayerSpecialAttack::remainaingAttacks)
        .staticField("ins", &PlayerSpecialAttack::ins)
        .handler("CheckForAttacks", &PlayerSpecialAttack::CheckForAttacks);
}

}  // namespace talon

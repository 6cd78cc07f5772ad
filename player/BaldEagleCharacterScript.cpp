#include "player/BaldEagleCharacterScript.h"

#include "platform/core/RunReset.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

Ref<BaldEagleCharacterScript> BaldEagleCharacterScript::ins;

namespace {
RunReset resetInstance([] { BaldEagleCharacterScript::ins = {}; });
}

void BaldEagleCharacterScript::OnBegin() { ins = this; }

void BaldEagleCharacterScript::Register() {
    TypeRegistry::instance()
        .add<BaldEagleCharacterScript>("BaldEagleCharacterScript")
        .field("PickPoint", &BaldEagleCharacterScript::PickPoint)
        .field("Picked", &BaldEagleCharacterScript::Picked)
        .field("isFlying", &BaldEagleCharacterScript::isFlying)
        .field("isGrounded", &BaldEagleCharacterScript::isGrounded)
        .staticField("ins", &BaldEagleCharacterScript::ins);
}

}  // namespace talon

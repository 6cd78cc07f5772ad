#include "player/BaldEagleUserControllerScript.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void BaldEagleUserControllerScript::Register() {
    TypeRegistry::instance().add<BaldEagleUserControllerScript>("BaldEagleUserControllerScript");
}

}  // namespace talon

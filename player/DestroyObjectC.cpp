/*
 * Asks the engine, as soon as the behaviour begins, to destroy the owning object with `duration`
 * as the delay.
 */
#include "player/DestroyObjectC.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace talon {

void DestroyObjectC::OnBegin() { Engine::current().destroy(object(), duration); }

void DestroyObjectC::Register() {
    TypeRegistry::instance().add<DestroyObjectC>("DestroyObjectC").field("duration", &DestroyObjectC::duration);
}

}  // namespace talon

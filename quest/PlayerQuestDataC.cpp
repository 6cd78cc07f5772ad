/*
 * Exposes MyQuest to the type registry so scene content can fill it.
 */
#include "quest/PlayerQuestDataC.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void PlayerQuestDataC::Register() {
    TypeRegistry::instance().add<PlayerQuestDataC>("PlayerQuestDataC").field("MyQuest", &PlayerQuestDataC::MyQuest);
}

}  // namespace talon

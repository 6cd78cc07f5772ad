#include "player/PlayerHealth.h"

#include "platform/core/TypeRegistry.h"

namespace talon {

void PlayerHealth::OnCreate() { currentHealth = startingHealth; }

void PlayerHealth::Register() {
    TypeRegistry::instance()
        .add<PlayerHealth>("PlayerHealth")
        .field("startingHealth", &PlayerHealth::startingHealth)
        .state("currentHealth", &PlayerHealth::currentHealth);
}

}  // namespace talon

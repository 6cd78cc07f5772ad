/*
 * Turns the bird's passage through the seller's zone into an offer: entry shows the talk button
 * and hands this object to the bird's GamePlay, exit only hides the button, and a sale sets the
 * flag that entry checks.
 */
#include "quest/Seller.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/BaldEagleCharacterScript.h"
#include "quest/GamePlay.h"
#include "quest/LevelObjects.h"

namespace talon {

void Seller::OnBegin() {
    if (!Player) Player = Engine::current().findWithTag("Player");
}

void Seller::sell() {
    Sold = true;
    LevelObjects::show(TalkBtn, false);
}

void Seller::OnZoneEnter(Collider& other) {
    SceneObject& bird = other.object();
    // Going by the tag, a bird currently tagged "Untagged" gets no offer.
    if (!bird.compareTag("Player") || Sold) return;
    const auto* flight = bird.getComponent<BaldEagleCharacterScript>();
    if (!flight || !flight->isGrounded) return;
    LevelObjects::show(TalkBtn, true);
    Player = &bird;
    // Leaving the zone does not clear this, so GamePlay keeps its last seller.
    if (GamePlay* game = bird.getComponent<GamePlay>()) game->Seller = &object();
}

void Seller::OnZoneExit(Collider& other) {
    if (other.object().compareTag("Player") && LevelObjects::isShown(TalkBtn)) LevelObjects::show(TalkBtn, false);
}

void Seller::Register() {
    TypeRegistry::instance()
        .add<Seller>("Seller")
        .field("TalkBtn", &Seller::TalkBtn)
        .field("Player", &Seller::Player)
        .field("price", &Seller::price)
        .state("Sold", &Seller::Sold);
}

}  // namespace talon

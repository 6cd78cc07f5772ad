#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// A seller in the level, whose goods the bird buys through the interaction controller's seller
/// panel. A bird that walks into its zone on the ground is offered the talk button (and becomes
/// the interaction controller's current seller); one that arrives flying gets no offer until it
/// comes in again on the ground. Leaving the zone hides the button; a sold seller offers nothing
/// and sells nothing again.
class Seller : public Behaviour {
public:
    /// The talk button, bound in content to the interaction controller's `OpenToBuy`.
    Ref<SceneObject> TalkBtn;
    /// The goods were bought; no further offer.
    bool Sold = false;
    /// The bird that came last; the object tagged "Player" when the content leaves it unset.
    Ref<SceneObject> Player;
    /// Coins for the goods.
    int price = 250;

    /// The goods are bought: `Sold`, and the talk button goes at once, so that the bird still in
    /// the zone cannot open the panel and pay again.
    void sell();

    void OnBegin() override;
    void OnZoneEnter(Collider& other) override;
    void OnZoneExit(Collider& other) override;

    static void Register();
};

}  // namespace talon

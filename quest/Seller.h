#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace talon {

/// A seller in the level, whose goods the bird buys through the interaction controller's seller
/// panel. Offering the talk button to a grounded bird in its zone comes with the seller work in
/// this class.
class Seller : public Behaviour {
public:
    /// The talk button, bound in content to the interaction controller's `OpenToBuy`.
    Ref<SceneObject> TalkBtn;
    /// The goods were bought; no further offer.
    bool Sold = false;
    /// The bird that came last.
    Ref<SceneObject> Player;
    /// Coins for the goods.
    int price = 250;

    static void Register();
};

}  // namespace talon

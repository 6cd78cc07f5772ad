#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/packages/ShopHooks.h"
#include "platform/packages/ShopItemList.h"

namespace talon {

/// What the level adds to the purchase package's shop screen (sits on the shop's object): the
/// nest list, whose choice is stored under "Nest" and shown at once; attack packs (consumable
/// products whose identifier contains "Attack"), whose amount goes to the special attack's
/// charges; and a refresh of the quest manager's coin copy and label after every purchase.
class InLevelShop : public Behaviour, public ShopHooks {
public:
    /// The shop's nest items, in the order of the quest manager's `Nests`.
    Ref<ShopItemList> nestList;

    /// Shows the stored nest as chosen.
    void OnBegin() override;

    bool deliverConsumable(const ShopProduct& product) override;
    void purchased(const ShopProduct& product) override;
    void itemSelected(const ShopItemList& list, int position) override;

    static void Register();
};

}  // namespace talon

#pragma once

namespace talon {

struct ShopProduct;
class ShopItemList;

/// What a game adds to the shop screen: a component implementing this interface, on the shop's
/// object or one of its ancestors, hears of every purchase and selection. Every method has a
/// default that leaves the shop's own behaviour unchanged.
class ShopHooks {
public:
    virtual ~ShopHooks() = default;
    /// A consumable product was paid for. Return true when the game delivered the amount itself;
    /// the shop then does not add it to its own count.
    virtual bool deliverConsumable(const ShopProduct&) { return false; }
    /// After every successful purchase, once the price is charged and the product delivered.
    virtual void purchased(const ShopProduct&) {}
    /// An item of a selectable list was chosen; `position` counts every item of the list.
    virtual void itemSelected(const ShopItemList&, int) {}
};

}  // namespace talon

#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/packages/ShopProduct.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace talon {

class ShopHooks;

/// The purchase package's shop screen: products bought with the currency store's balance.
/// A consumable product adds its amount to a count the shop keeps in the preferences under
/// "shop." + identifier (unless the game's hooks deliver it); any other product is owned once,
/// kept under the same key as 1.
class PurchaseShop : public Behaviour {
public:
    /// The products on sale.
    std::vector<ShopProduct> products;
    /// The currency prices are in.
    std::string currency = "coins";
    /// Shows the balance (optional); refreshed when the screen opens and after each purchase.
    Ref<Text> balanceLabel;
    /// Invoked when the balance is below a product's price; nothing is charged.
    EventList onNotEnoughFunds;
    /// Invoked after each successful purchase.
    EventList onPurchased;

    /// Buys one unit of the product: charges its price and delivers it. Refused (nothing
    /// charged) for an unknown identifier, a product already owned, or too small a balance.
    /// Returns whether the purchase went through.
    bool Buy(const std::string& identifier);
    /// The shop's own count of a product: units held (consumable) or 1 when owned.
    int ownedCount(const std::string& identifier) const;
    /// The product with that identifier, or nullptr.
    const ShopProduct* product(const std::string& identifier) const;
    /// Rewrites the balance, count and price labels.
    void refreshLabels();

    void OnActivated() override;

    /// The preferences key of a product's count.
    static std::string countKey(const std::string& identifier);
    static void Register();

private:
    void buyHandler(const std::string& identifier) { Buy(identifier); }
    ShopHooks* hooks() const;
};

}  // namespace talon

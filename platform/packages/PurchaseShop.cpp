/*
 * Sells products for a currency balance and keeps what is owned in the preferences. Buy refuses
 * first, then charges, delivers, tells the hooks, fires onPurchased and redraws the labels, in
 * that order.
 */
#include "platform/packages/PurchaseShop.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/packages/ShopHooks.h"
#include "platform/storage/Prefs.h"

namespace talon {

// Saved counts are found by this text, so a changed prefix would leave earlier ones unread.
std::string PurchaseShop::countKey(const std::string& identifier) { return "shop." + identifier; }

const ShopProduct* PurchaseShop::product(const std::string& identifier) const {
    // The first match wins when two products share an identifier.
    for (const ShopProduct& p : products)
        if (p.identifier == identifier) return &p;
    return nullptr;
}

int PurchaseShop::ownedCount(const std::string& identifier) const { return Prefs::getInt(countKey(identifier)); }

ShopHooks* PurchaseShop::hooks() const { return object().getComponentInParent<ShopHooks>(); }

bool PurchaseShop::Buy(const std::string& identifier) {
    const ShopProduct* p = product(identifier);
    if (!p) {
        Log::error("PurchaseShop \"" + object().path() + "\": no product \"" + identifier + "\" in its products");
        return false;
    }
    // Tested before the balance, so an owned product never fires onNotEnoughFunds.
    if (!p->consumable && ownedCount(p->identifier) >= 1) {
        Log::info("PurchaseShop: \"" + identifier + "\" is already owned");
        return false;
    }
    // A balance equal to the price is enough: 300 buys a product priced 300.
    if (Currency::getFunds(currency) < p->price) {
        onNotEnoughFunds.invoke();
        return false;
    }
    // Copied: a hook may change the product list.
    const ShopProduct bought = *p;
    Currency::increaseFunds(currency, -bought.price);
    ShopHooks* game = hooks();
    // The shop's count grows only when there are no hooks or they decline the delivery: with 3
    // held and an amount of 2, it stores 5.
    if (!bought.consumable)
        Prefs::setInt(countKey(bought.identifier), 1);
    else if (!game || !game->deliverConsumable(bought))
        Prefs::setInt(countKey(bought.identifier), ownedCount(bought.identifier) + bought.amount);
    // Called after the count is stored, so a hook that reads ownedCount sees this purchase.
    if (game) game->purchased(bought);
    onPurchased.invoke();
    // Comes last so the labels also show what the hooks and listeners changed.
    refreshLabels();
    return true;
}

void PurchaseShop::refreshLabels() {
    if (balanceLabel) balanceLabel->text = std::to_string(Currency::getFunds(currency));
    for (const ShopProduct& p : products) {
        if (p.countLabel) p.countLabel->text = std::to_string(ownedCount(p.identifier));
        if (p.priceLabel) p.priceLabel->text = std::to_string(p.price);
    }
}

void PurchaseShop::OnActivated() { refreshLabels(); }

void PurchaseShop::Register() {
    TypeRegistry::instance()
        .add<PurchaseShop>("PurchaseShop")
        .field("products", &PurchaseShop::products)
        .field("currency", &PurchaseShop::currency)
        .field("balanceLabel", &PurchaseShop::balanceLabel)
        .field("onNotEnoughFunds", &PurchaseShop::onNotEnoughFunds)
        .field("onPurchased", &PurchaseShop::onPurchased)
        .handler("Buy", &PurchaseShop::buyHandler);
}

}  // namespace talon

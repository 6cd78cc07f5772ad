#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace talon {

/// A product of the shop screen, as the content lists it.
struct ShopProduct {
    /// Names the product in purchases and in the shop's own saved counts; not empty.
    std::string identifier;
    /// Price in units of the shop's currency, at least 0.
    int price = 0;
    /// Units a purchase gives, at least 1.
    int amount = 1;
    /// Consumable products can be bought again and add `amount` each time; others are owned
    /// once.
    bool consumable = true;
    /// Shows how many the player holds (optional).
    Ref<Text> countLabel;
    /// Shows the price (optional).
    Ref<Text> priceLabel;
};

/// Content form: {"identifier": "AttackPack", "price": 300, "amount": 2, "consumable": true,
/// "countLabel": "PATH#Text", "priceLabel": "PATH#Text"}; identifier and price are required.
template <>
struct FieldCodec<ShopProduct> {
    static void read(ShopProduct& out, const Json& j, ReadContext& ctx);
    static void write(const ShopProduct& v, Json& out);
    static void copy(ShopProduct& dst, const ShopProduct& src, const CopyRemap& remap);
};

}  // namespace talon

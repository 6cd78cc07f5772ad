/*
 * Reads, writes and copies shop products in their content form. Reading fills a local, checks its
 * values and only then replaces the target, so a failed read changes nothing there.
 */
#include "platform/packages/ShopProduct.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

void FieldCodec<ShopProduct>::read(ShopProduct& out, const Json& j, ReadContext& ctx) {
    // An unknown key throws, so a misspelt optional member is reported instead of quietly falling
    // back to its default.
    RecordCodec::expectMembers(j, {"identifier", "price", "amount", "consumable", "countLabel", "priceLabel"}, "a shop product");
    ShopProduct p;
    RecordCodec::readMember(p.identifier, j, "identifier", ctx, true);
    RecordCodec::readMember(p.price, j, "price", ctx, true);
    // Absent optional members keep the struct's defaults: amount 1, consumable true.
    RecordCodec::readMember(p.amount, j, "amount", ctx, false);
    RecordCodec::readMember(p.consumable, j, "consumable", ctx, false);
    RecordCodec::readMember(p.countLabel, j, "countLabel", ctx, false);
    RecordCodec::readMember(p.priceLabel, j, "priceLabel", ctx, false);
    if (p.identifier.empty()) throw FieldError("expected a product identifier that is not empty", "/identifier");
    // A price of 0 is accepted; -1 throws with the pointer "/price".
    if (p.price < 0) throw FieldError("expected a price of at least 0, got " + std::to_string(p.price), "/price");
    if (p.amount < 1) throw FieldError("expected an amount of at least 1, got " + std::to_string(p.amount), "/amount");
    out = std::move(p);
}

// These keys must stay among those read accepts, or written products could not be loaded again.
void FieldCodec<ShopProduct>::write(const ShopProduct& v, Json& out) {
    out = Json{{"identifier", v.identifier},
               {"price", v.price},
               {"amount", v.amount},
               {"consumable", v.consumable},
               {"countLabel", toJson(v.countLabel)},
               {"priceLabel", toJson(v.priceLabel)}};
}

// A member added to the struct must be added here too, or copies would miss it. The labels go
// through their codec so that `remap` is applied.
void FieldCodec<ShopProduct>::copy(ShopProduct& dst, const ShopProduct& src, const CopyRemap& remap) {
    dst.identifier = src.identifier;
    dst.price = src.price;
    dst.amount = src.amount;
    dst.consumable = src.consumable;
    FieldCodec<Ref<Text>>::copy(dst.countLabel, src.countLabel, remap);
    FieldCodec<Ref<Text>>::copy(dst.priceLabel, src.priceLabel, remap);
}

}  // namespace talon

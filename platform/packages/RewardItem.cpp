/*
 * Converts a reward between its struct and JSON forms, checking the values on reading.
 */
#include "platform/packages/RewardItem.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

void FieldCodec<RewardItem>::read(RewardItem& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"amount", "unit"}, "a reward");
    // Filled as a local first, so that a throw from the steps below leaves `out` as it was.
    RewardItem r;
    RecordCodec::readMember(r.amount, j, "amount", ctx, true);
    RecordCodec::readMember(r.unit, j, "unit", ctx, true);
    if (r.amount < 1) throw FieldError("expected an amount of at least 1, got " + std::to_string(r.amount), "/amount");
    if (r.unit.empty()) throw FieldError("expected a unit text that is not empty", "/unit");
    out = std::move(r);
}

// Writes the same two keys that read requires.
void FieldCodec<RewardItem>::write(const RewardItem& v, Json& out) { out = Json{{"amount", v.amount}, {"unit", v.unit}}; }

}  // namespace talon

#pragma once

#include "platform/core/FieldCodec.h"

#include <string>

namespace talon {

/// One reward of a daily or timed reward list, as the content lists it: how much of what.
struct RewardItem {
    /// How many units a claim gives, at least 1.
    int amount = 1;
    /// What the units are, as the player reads it ("Coins", "Attacks"); not empty. The game
    /// decides from it what a claim credits.
    std::string unit;

    /// The amount and the unit, as a label shows them: "100 Coins".
    std::string text() const { return std::to_string(amount) + " " + unit; }
};

/// Content form: {"amount": 100, "unit": "Coins"}; both required.
template <>
struct FieldCodec<RewardItem> {
    static void read(RewardItem& out, const Json& j, ReadContext& ctx);
    static void write(const RewardItem& v, Json& out);
    static void copy(RewardItem& dst, const RewardItem& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon

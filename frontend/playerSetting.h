#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

#include <vector>

namespace talon {

/// One character of the shop: its skins, one model object each (index = skin number; the
/// object's name is the skin's ownership pref key), and their prices in coins.
struct playerSetting {
    std::vector<Ref<SceneObject>> Player;
    std::vector<int> prices;
};

/// Content form: {"Player": ["PATH", ...], "prices": [250, ...]}; both members optional.
template <>
struct FieldCodec<playerSetting> {
    static void read(playerSetting& out, const Json& j, ReadContext& ctx);
    static void write(const playerSetting& v, Json& out);
    static void copy(playerSetting& dst, const playerSetting& src, const CopyRemap& remap);
};

}  // namespace talon

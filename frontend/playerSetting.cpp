#include "frontend/playerSetting.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

void FieldCodec<playerSetting>::read(playerSetting& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"Player", "prices"}, "a playerSetting");
    playerSetting record;
    RecordCodec::readMember(record.Player, j, "Player", ctx, false);
    RecordCodec::readMember(record.prices, j, "prices", ctx, false);
    out = std::move(record);
}

Json FieldCodec<playerSetting>::write(const playerSetting& v) {
    return {{"Player", FieldCodec<std::vector<Ref<SceneObject>>>::write(v.Player)},
            {"prices", FieldCodec<std::vector<int>>::write(v.prices)}};
}

void FieldCodec<playerSetting>::copy(playerSetting& dst, const playerSetting& src, const CopyRemap& remap) {
    FieldCodec<std::vector<Ref<SceneObject>>>::copy(dst.Player, src.Player, remap);
    dst.prices = src.prices;
}

}  // namespace talon

#include "frontend/playerSetting.h"

#include "frontend/RecordMembers.h"

namespace talon {

void FieldCodec<playerSetting>::read(playerSetting& out, const Json& j, ReadContext& ctx) {
    frontend::expectRecord(j, {"Player", "prices"}, "a playerSetting");
    playerSetting record;
    frontend::readMember(record.Player, j, "Player", ctx);
    frontend::readMember(record.prices, j, "prices", ctx);
    out = std::move(record);
}

Json FieldCodec<playerSetting>::write(const playerSetting& v) {
    return {{"Player", FieldCodec<std::vector<Ref<SceneObject>>>::write(v.Player)}, {"prices", FieldCodec<std::vector<int>>::write(v.prices)}};
}

void FieldCodec<playerSetting>::copy(playerSetting& dst, const playerSetting& src, const CopyRemap& remap) {
    FieldCodec<std::vector<Ref<SceneObject>>>::copy(dst.Player, src.Player, remap);
    dst.prices = src.prices;
}

}  // namespace talon

/*
 * Converts a shop character to and from its two-member JSON form and copies it between objects.
 */
#include "frontend/playerSetting.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

void FieldCodec<playerSetting>::read(playerSetting& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"Player", "prices"}, "a playerSetting");
    // Filled apart from out, so a member that fails to read leaves out as it was.
    playerSetting record;
    RecordCodec::readMember(record.Player, j, "Player", ctx, false);
    RecordCodec::readMember(record.prices, j, "prices", ctx, false);
    out = std::move(record);
}

void FieldCodec<playerSetting>::write(const playerSetting& v, Json& out) {
    out = {{"Player", toJson(v.Player)}, {"prices", toJson(v.prices)}};
}

void FieldCodec<playerSetting>::copy(playerSetting& dst, const playerSetting& src, const CopyRemap& remap) {
    // The skins are object references and go through remap; prices are plain numbers.
    FieldCodec<std::vector<Ref<SceneObject>>>::copy(dst.Player, src.Player, remap);
    dst.prices = src.prices;
}

}  // namespace talon

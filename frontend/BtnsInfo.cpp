/*
 * Reads, writes and copies a tutorial step by handing its three object references to the codec for
 * references.
 */
#include "frontend/BtnsInfo.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

using RefCodec = FieldCodec<Ref<SceneObject>>;

void FieldCodec<BtnsInfo>::read(BtnsInfo& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"Obj", "animatedHand", "InfoTxt"}, "a BtnsInfo");
    // Filled apart from out, so a member that fails to read leaves out unchanged, and an absent
    // one does not keep out's old value.
    BtnsInfo record;
    RecordCodec::readMember(record.Obj, j, "Obj", ctx, false);
    RecordCodec::readMember(record.animatedHand, j, "animatedHand", ctx, false);
    RecordCodec::readMember(record.InfoTxt, j, "InfoTxt", ctx, false);
    out = record;
}

void FieldCodec<BtnsInfo>::write(const BtnsInfo& v, Json& out) {
    out = {{"Obj", toJson(v.Obj)}, {"animatedHand", toJson(v.animatedHand)}, {"InfoTxt", toJson(v.InfoTxt)}};
}

// Goes member by member because each reference has to pass through the remap, which plain
// assignment would bypass.
void FieldCodec<BtnsInfo>::copy(BtnsInfo& dst, const BtnsInfo& src, const CopyRemap& remap) {
    RefCodec::copy(dst.Obj, src.Obj, remap);
    RefCodec::copy(dst.animatedHand, src.animatedHand, remap);
    RefCodec::copy(dst.InfoTxt, src.InfoTxt, remap);
}

}  // namespace talon

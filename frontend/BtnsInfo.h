#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace talon {

/// One tutorial step: the on-screen control it introduces, the pointing hand placed at it and
/// the explanation shown for it.
struct BtnsInfo {
    Ref<SceneObject> Obj;
    Ref<SceneObject> animatedHand;
    Ref<SceneObject> InfoTxt;
};

/// Content form: {"Obj": "PATH", "animatedHand": "PATH", "InfoTxt": "PATH"}; members optional.
template <>
struct FieldCodec<BtnsInfo> {
    static void read(BtnsInfo& out, const Json& j, ReadContext& ctx);
    static void write(const BtnsInfo& v, Json& out);
    static void copy(BtnsInfo& dst, const BtnsInfo& src, const CopyRemap& remap);
};

}  // namespace talon

#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace talon {

/// The enemy objects a quest switches on when it starts.
struct EnemiesInLevel {
    std::vector<Ref<SceneObject>> Enemies;
};

/// Content form: {"Enemies": ["PATH", ...]}.
template <>
struct FieldCodec<EnemiesInLevel> {
    static void read(EnemiesInLevel& out, const Json& j, ReadContext& ctx);
    static void write(const EnemiesInLevel& v, Json& out);
    static void copy(EnemiesInLevel& dst, const EnemiesInLevel& src, const CopyRemap& remap);
};

}  // namespace talon

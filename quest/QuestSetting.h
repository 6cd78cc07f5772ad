#pragma once

#include "platform/core/FieldCodec.h"

namespace talon {

/// Spawn settings of one quest, kept as scene data; spawning itself follows each spawner's own
/// interval and limit.
struct QuestSetting {
    /// Spawns after which the quest's spawning would stop.
    int StopSpawing = 0;
    /// Seconds between the quest's spawns.
    int SpawnTime = 0;
};

/// Content form: {"StopSpawing": 3, "SpawnTime": 15}; members left out stay 0.
template <>
struct FieldCodec<QuestSetting> {
    static void read(QuestSetting& out, const Json& j, ReadContext& ctx);
    static void write(const QuestSetting& v, Json& out);
    static void copy(QuestSetting& dst, const QuestSetting& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon

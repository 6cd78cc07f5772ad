/*
 * Reads and writes one quest's spawn settings as a JSON object with two integer members.
 */
#include "quest/QuestSetting.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

void FieldCodec<QuestSetting>::read(QuestSetting& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"StopSpawing", "SpawnTime"}, "a quest's spawn settings");
    // Reading into a fresh value makes omitted members 0 even when out already held settings, and
    // leaves out untouched if a read throws.
    QuestSetting s;
    RecordCodec::readMember(s.StopSpawing, j, "StopSpawing", ctx, false);
    RecordCodec::readMember(s.SpawnTime, j, "SpawnTime", ctx, false);
    out = s;
}

void FieldCodec<QuestSetting>::write(const QuestSetting& v, Json& out) {
    out = Json{{"StopSpawing", v.StopSpawing}, {"SpawnTime", v.SpawnTime}};
}

}  // namespace talon

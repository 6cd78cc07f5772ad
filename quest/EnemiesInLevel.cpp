/*
 * Converts a quest's enemy list to and from JSON and copies it with references remapped, leaving
 * the element work to the codec for vectors of references.
 */
#include "quest/EnemiesInLevel.h"

#include "platform/packages/RecordCodec.h"

namespace talon {

void FieldCodec<EnemiesInLevel>::read(EnemiesInLevel& out, const Json& j, ReadContext& ctx) {
    RecordCodec::expectMembers(j, {"Enemies"}, "the enemies of a quest");
    // Reading goes into a local value, so the output is replaced only after the member has been
    // read.
    EnemiesInLevel e;
    RecordCodec::readMember(e.Enemies, j, "Enemies", ctx, false);
    out = std::move(e);
}

void FieldCodec<EnemiesInLevel>::write(const EnemiesInLevel& v, Json& out) { out = Json{{"Enemies", toJson(v.Enemies)}}; }

void FieldCodec<EnemiesInLevel>::copy(EnemiesInLevel& dst, const EnemiesInLevel& src, const CopyRemap& remap) {
    FieldCodec<std::vector<Ref<SceneObject>>>::copy(dst.Enemies, src.Enemies, remap);
}

}  // namespace talon

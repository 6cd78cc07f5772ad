/*
 * Keeps one list that pairs each copy with its source and flags the copies that are free. Spawn
 * claims a free copy or instantiates one, and Release flags it free again. The public functions
 * prune first, so the entries they walk have both references set.
 */
#include "platform/packages/NpcPool.h"

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/RunReset.h"
#include "platform/packages/NpcAi.h"

#include <algorithm>
#include <vector>

namespace talon::NpcPool {

namespace {

struct Entry {
    Ref<SceneObject> source;
    Ref<SceneObject> copy;
    bool released = false;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

RunReset resetPool([] { entries().clear(); });

void prune() {
    std::erase_if(entries(), [](const Entry& e) { return !e.source || !e.copy; });
}

}  // namespace

SceneObject& Spawn(const SceneObject& source, Vec3 position, Quat rotation, SceneObject* parent) {
    prune();
    for (Entry& e : entries()) {
        if (!e.released || e.source.get() != &source) continue;
        SceneObject& reused = *e.copy;
        // Claimed before any call on the copy, so a Spawn made during those calls cannot hand out
        // the same one.
        e.released = false;
        if (reused.parent() != parent) reused.setParent(parent, false);
        reused.setPositionAndRotation(position, rotation);
        // The creatures are reset before the copy is switched on.
        for (NpcAi* ai : reused.getComponentsInChildren<NpcAi>(true)) ai->Respawn();
        reused.setActive(true);
        return reused;
    }
    SceneObject& made = Engine::current().instantiate(source, position, rotation, parent);
    entries().push_back({const_cast<SceneObject*>(&source), &made, false});
    return made;
}

void Release(SceneObject& object) {
    prune();
    auto it = std::find_if(entries().begin(), entries().end(), [&](const Entry& e) { return e.copy.get() == &object; });
    if (it == entries().end()) {
        Engine::current().destroy(object);
        return;
    }
    // Releasing a copy twice sets the same flag again, so it still counts once in available().
    it->released = true;
    object.setActive(false);
}

std::size_t available(const SceneObject& source) {
    prune();
    return static_cast<std::size_t>(
        std::count_if(entries().begin(), entries().end(), [&](const Entry& e) { return e.released && e.source.get() == &source; }));
}

}  // namespace talon::NpcPool

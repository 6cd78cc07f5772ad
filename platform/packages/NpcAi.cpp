#include "platform/packages/NpcAi.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

#include <glm/geometric.hpp>

namespace talon {

void NpcAi::SetTarget(SceneObject& target) { target_ = &target; }

void NpcAi::ClearTarget() { target_ = {}; }

SceneObject* NpcAi::AcquireTarget() {
    if (target_) return target_.get();
    const Vec3 here = object().position();
    SceneObject* best = nullptr;
    float bestDistance = detectionRadius;
    for (SceneObject* candidate : Engine::current().findAllWithTag(playerTag)) {
        if (candidate == &object()) continue;
        const float d = glm::distance(here, candidate->position());
        if (d <= bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    if (best) target_ = best;
    return best;
}

void NpcAi::OnFrame() {
    if (target_) return;
    sinceScan_ += Time::deltaTime();
    if (sinceScan_ < scanInterval) return;
    sinceScan_ = 0;
    AcquireTarget();
}

void NpcAi::Register() {
    TypeRegistry::instance()
        .add<NpcAi>("NpcAi")
        .field("playerTag", &NpcAi::playerTag)
        .field("detectionRadius", &NpcAi::detectionRadius)
        .field("scanInterval", &NpcAi::scanInterval)
        .property<Ref<SceneObject>>("currentTarget", [](const NpcAi& ai) { return ai.target_; }, [](NpcAi& ai, const Ref<SceneObject>& t) {
            if (t) ai.SetTarget(*t); else ai.ClearTarget();
        }, FieldInfo::Role::State)
        .handler("ClearTarget", &NpcAi::ClearTarget);
}

}  // namespace talon

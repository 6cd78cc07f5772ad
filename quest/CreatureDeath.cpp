/*
 * Plays out a creature's death as one coroutine with waits between its stages. `install` hands
 * `run` to NpcAi, and `run` calls `countKill` near its end to report to the quest manager. Parts
 * the creature lacks, such as an agent, a bar or a marker, are skipped.
 */
#include "quest/CreatureDeath.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"
#include "platform/packages/NpcHealthBar.h"
#include "quest/QuestManager.h"

namespace talon::CreatureDeath {

namespace {

constexpr float kSinkStep = 0.5f;
constexpr double kSinkWait = 0.05;

void countKill(NpcAi& creature) {
    QuestManager* qm = QuestManager::ins.get();
    if (!qm) {
        Log::error("creature \"" + creature.object().path() + "\" died with no quest manager in the level; the kill is not counted");
        return;
    }
    qm->count(QuestCounter::Kill, kKillReward);
    Trace::narrate("Kill counted: " + creature.object().name() + " (+" + std::to_string(kKillReward) + " coins)");
}

}  // namespace

Routine run(NpcAi& creature) {
    const Ref<NavAgent> agent = creature.navAgent();
    // The last step may pass 0: an offset of 1.2 goes to 0.7, 0.2 and then -0.3, where the loop
    // ends.
    while (agent && agent->baseOffset > 0) {
        agent->baseOffset -= kSinkStep;
        co_await WaitSeconds{kSinkWait};
    }

    if (agent) agent->setEnabled(false);
    if (NpcHealthBar* bar = creature.healthBar.get()) {
        if (bar->isShowing())
            bar->FadeOut();
        else
            bar->Hide();
    }
    co_await WaitSeconds{0.5};

    // From here GamePlay's zone handlers treat the object as a body, since they compare this tag.
    creature.object().setTag("Dead");
    co_await WaitSeconds{2};

    if (creature.useCombatText && creature.combatText) {
        if (SceneObject* text = creature.combatTextObject()) text->setActive(false);
    }
    if (MinimapItem* marker = creature.minimapMarker()) marker->Remove();
    co_await WaitSeconds{2};

    if (AudioSource* audio = creature.audioSource()) audio->setEnabled(false);
    if (Animator* animator = creature.animator()) animator->setEnabled(false);
    co_await WaitSeconds{0.5};

    creature.setEnabled(false);
    countKill(creature);
    // The bar is fetched again because four waits have passed since it was last looked up.
    if (NpcHealthBar* bar = creature.healthBar.get()) Engine::current().destroy(bar->object());
}

void install() { NpcAi::setDeathRoutine(&run); }

}  // namespace talon::CreatureDeath

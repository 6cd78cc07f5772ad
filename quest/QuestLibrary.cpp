/*
 * Gathers the level's registrations into one call: components and content checks go through their
 * own Register, CreatureDeath and CreatureAttack through install. A level component added later
 * needs its include and its call here, or this function will not register it.
 */
#include "quest/QuestLibrary.h"

#include "quest/ActiveEnemyAfterTime.h"
#include "quest/CreatureAttack.h"
#include "quest/CreatureDeath.h"
#include "quest/EnemyPickedCheck.h"
#include "quest/EnemyTarget.h"
#include "quest/FoodScript.h"
#include "quest/GamePlay.h"
#include "quest/InLevelShop.h"
#include "quest/LevelChecks.h"
#include "quest/PlayerQuestDataC.h"
#include "quest/QuestManager.h"
#include "quest/Seller.h"
#include "quest/UI_Enabler.h"
#include "quest/spawnEnemy.h"

namespace talon {

void registerQuestLibrary() {
    QuestManager::Register();
    GamePlay::Register();
    InLevelShop::Register();
    EnemyTarget::Register();
    EnemyPickedCheck::Register();
    Seller::Register();
    UI_Enabler::Register();
    LevelChecks::Register();
    spawnEnemy::Register();
    ActiveEnemyAfterTime::Register();
    FoodScript::Register();
    PlayerQuestDataC::Register();
    CreatureDeath::install();
    CreatureAttack::install();
}

}  // namespace talon

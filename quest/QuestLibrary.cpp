#include "quest/QuestLibrary.h"

#include "quest/EnemyPickedCheck.h"
#include "quest/EnemyTarget.h"
#include "quest/GamePlay.h"
#include "quest/InLevelShop.h"
#include "quest/QuestManager.h"
#include "quest/Seller.h"
#include "quest/UI_Enabler.h"

namespace talon {

void registerQuestLibrary() {
    QuestManager::Register();
    GamePlay::Register();
    InLevelShop::Register();
    EnemyTarget::Register();
    EnemyPickedCheck::Register();
    Seller::Register();
    UI_Enabler::Register();
}

}  // namespace talon

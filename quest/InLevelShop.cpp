/*
 * Passes the shop's callbacks on to the level through the stored prefs and two shared instances,
 * the special attack and the quest manager, testing each instance before use because it may be
 * absent.
 */
#include "quest/InLevelShop.h"

#include "platform/core/TypeRegistry.h"
#include "platform/packages/ShopProduct.h"
#include "platform/storage/Prefs.h"
#include "player/PlayerSpecialAttack.h"
#include "quest/QuestManager.h"

namespace talon {

void InLevelShop::OnBegin() {
    if (!nestList || nestList->items.empty()) return;
    nestList->showSelected(Prefs::getInt("Nest"));
}

// Claims a product by a case-sensitive search of its identifier; any other product returns false
// with nothing changed.
bool InLevelShop::deliverConsumable(const ShopProduct& product) {
    if (product.identifier.find("Attack") == std::string::npos) return false;
    if (PlayerSpecialAttack* special = PlayerSpecialAttack::ins.get()) {
        special->remainaingAttacks += product.amount;
        special->CheckForAttacks();
    } else {
        // Without a live special attack the charges still belong to the player: keep them
        // where the special attack reads them when it begins.
        Prefs::setInt("Attack", Prefs::getInt("Attack") + product.amount);
    }
    return true;
}

void InLevelShop::purchased(const ShopProduct&) {
    if (QuestManager* qm = QuestManager::ins.get()) qm->UpdateScore(0);
}

void InLevelShop::itemSelected(const ShopItemList& list, int position) {
    // Compares addresses, so a pick in another list leaves "Nest" alone.
    if (&list != nestList.get()) return;
    // Stored first, so the choice is kept even without a quest manager.
    Prefs::setInt("Nest", position);
    if (QuestManager* qm = QuestManager::ins.get()) qm->UpdateNest(position);
}

void InLevelShop::Register() { TypeRegistry::instance().add<InLevelShop>("InLevelShop").field("nestList", &InLevelShop::nestList); }

}  // namespace talon

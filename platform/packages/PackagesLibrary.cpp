/*
 * Gathers the packages' Register calls in one function, so that a single call makes all of them
 * known to the engine's registries.
 */
#include "platform/packages/PackagesLibrary.h"

#include "platform/packages/DailyReward.h"
#include "platform/packages/MeshEffect.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/NpcAi.h"
#include "platform/packages/NpcHealthBar.h"
#include "platform/packages/PurchaseShop.h"
#include "platform/packages/RewardChecks.h"
#include "platform/packages/ShopItemList.h"
#include "platform/packages/TimedReward.h"

namespace talon {

void registerPackagesLibrary() {
    PurchaseShop::Register();
    ShopItemList::Register();
    Minimap::Register();
    MinimapItem::Register();
    MeshEffect::Register();
    NpcAi::Register();
    NavAgent::Register();
    NpcHealthBar::Register();
    DailyReward::Register();
    TimedReward::Register();
    // Adds no component type: it hands ContentChecks the function that checks daily and timed
    // rewards in a scene.
    RewardChecks::Register();
}

}  // namespace talon

// The in-level shop: the purchase package's screen with the level's nest list, attack packs and
// coin refresh; and the minimap's item removal.
#include "LevelFixture.h"

#include "platform/packages/Minimap.h"
#include "platform/packages/MinimapItem.h"
#include "platform/packages/PurchaseShop.h"
#include "platform/packages/ShopItemList.h"
#include "player/PlayerSpecialAttack.h"

namespace talon::test {

// Opens the shop inside a running level, so purchases can be checked both on the shop's own screen
// and in the level's coin label, score and charges.
class ShopTest : public LevelTest {
protected:
    void openShop(int quest, int funds) {
        play(quest, funds);
        qm().GoToShop();
        frame();
    }
    PurchaseShop& shop() { return *object("Canvas/Shop").getComponent<PurchaseShop>(); }
    ShopItemList& nests() { return *object("Canvas/Shop/NestItems").getComponent<ShopItemList>(); }
    // Returns a reference to the Text's own string, so it follows later changes and must not
    // outlive that object.
    const std::string& label(const std::string& path) { return object(path).getComponent<Text>()->text; }
    bool toggleOn(int i) { return object("Canvas/Shop/NestItems/Nest" + std::to_string(i) + "/Toggle").getComponent<Toggle>()->isOn(); }
};

TEST_F(ShopTest, ChoosingANestStoresItsPositionShowsItAndMarksOnlyIt) {
    openShop(6, 0);
    ASSERT_TRUE(shown("World/Nests/NestA"));
    EXPECT_TRUE(toggleOn(0));
    // The chosen nest hides its own Select button, and the nest chosen before gets its button
    // back. The first choice goes through the button and the next through `Select(1)`, so both
    // ways are covered.
    object("Canvas/Shop/NestItems/Nest2/Select").getComponent<Button>()->Click();
    EXPECT_EQ(Prefs::getInt("Nest"), 2);
    EXPECT_FALSE(shown("World/Nests/NestA"));
    EXPECT_TRUE(shown("World/Nests/NestC"));
    EXPECT_TRUE(toggleOn(2));
    EXPECT_FALSE(toggleOn(0));
    EXPECT_FALSE(shown("Canvas/Shop/NestItems/Nest2/Select"));
    EXPECT_TRUE(shown("Canvas/Shop/NestItems/Nest0/Select"));
    nests().Select(1);
    EXPECT_FALSE(toggleOn(2));
    EXPECT_TRUE(shown("Canvas/Shop/NestItems/Nest2/Select"));
    EXPECT_EQ(Prefs::getInt("Nest"), 1);
}

TEST_F(ShopTest, TheChosenNestIsKeptForLaterQuests) {
    openShop(6, 0);
    nests().Select(1);
    // The quest is started again after the choice, so NestB can only come from the stored
    // position, not from what the shop had switched on.
    qm().RetryQuest();
    frame();
    qm().StartGame();
    EXPECT_TRUE(shown("World/Nests/NestB"));
    EXPECT_FALSE(shown("World/Nests/NestA"));
}

TEST_F(ShopTest, ANestPositionOutsideTheListChangesNothing) {
    openShop(6, 0);
    // The list holds positions 0 to 2, so 3 is the first one past its end. It must be reported as
    // an error and leave the stored choice alone.
    nests().Select(3);
    EXPECT_EQ(Prefs::getInt("Nest"), 0);
    EXPECT_TRUE(toggleOn(0));
    EXPECT_FALSE(errors.empty());
}

TEST_F(ShopTest, AnAttackPackAddsItsAmountToTheChargesAndRefreshesTheCoinCopy) {
    Prefs::setInt("Attack", 1);
    openShop(0, 350);
    object("Canvas/Shop/BuyAttack").getComponent<Button>()->Click();
    // The pack costs 300 and brings two charges: 350 - 300 = 50 coins and 1 + 2 = 3 charges. They
    // go to the special attack, so the shop's own count of packs stays at 0.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(PlayerSpecialAttack::ins->remainaingAttacks, 3);
    EXPECT_EQ(Prefs::getInt("Attack"), 3);
    EXPECT_EQ(shop().ownedCount("AttackPack"), 0);
    EXPECT_EQ(qm().TotalScore, 50);
    EXPECT_EQ(label("Canvas/CoinLabel"), "50");
    EXPECT_EQ(label("Canvas/Shop/Balance"), "50");
}

TEST_F(ShopTest, AnAttackPackBoughtWithoutALiveSpecialAttackIsKeptForIt) {
    Prefs::setInt("Attack", 1);
    openShop(0, 350);
    Engine::current().destroy(*bird().getComponent<PlayerSpecialAttack>());
    frame();
    // `ins` turns false once the component is destroyed, so the purchase has to add its two
    // charges to the stored value instead.
    ASSERT_FALSE(PlayerSpecialAttack::ins);
    EXPECT_TRUE(shop().Buy("AttackPack"));
    EXPECT_EQ(Prefs::getInt("Attack"), 3);
}

TEST_F(ShopTest, OtherConsumablesGoToTheShopsOwnCount) {
    openShop(0, 250);
    EXPECT_TRUE(shop().Buy("Feather"));
    EXPECT_TRUE(shop().Buy("Feather"));
    // One purchase costs 100 and brings five feathers, so two leave 250 - 200 = 50 coins and a
    // count of 10.
    EXPECT_EQ(shop().ownedCount("Feather"), 10);
    EXPECT_EQ(label("Canvas/Shop/FeatherCount"), "10");
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(qm().TotalScore, 50);
}

TEST_F(ShopTest, TooSmallABalanceChargesNothingAndSaysSo) {
    // One coin short of the pack's price of 300, the closest balance that must still be refused.
    openShop(0, 299);
    EXPECT_FALSE(shop().Buy("AttackPack"));
    EXPECT_EQ(coins(), 299);
    EXPECT_TRUE(shown("Canvas/Shop/NoCoins"));
    EXPECT_EQ(PlayerSpecialAttack::ins->remainaingAttacks, 0);
}

TEST_F(ShopTest, AProductThatIsNotConsumableIsOwnedOnce) {
    openShop(0, 1000);
    EXPECT_TRUE(shop().Buy("GoldenPerch"));
    EXPECT_FALSE(shop().Buy("GoldenPerch"));
    // Only the first purchase is charged, 1000 - 400 = 600; the refused second one costs nothing.
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(shop().ownedCount("GoldenPerch"), 1);
}

TEST_F(ShopTest, AnUnknownProductIsRefusedWithItsName) {
    openShop(0, 1000);
    EXPECT_FALSE(shop().Buy("Unicorn"));
    EXPECT_EQ(coins(), 1000);
    ASSERT_FALSE(errors.empty());
    // The name is searched for with its quotes, so the message must quote the product exactly as
    // it was asked for.
    EXPECT_NE(errors.back().find("\"Unicorn\""), std::string::npos);
}

TEST_F(LevelTest, RemovingAMinimapItemDestroysItsIconAndStopsTrackingIt) {
    play(0);
    auto& map = *object("Canvas/Map").getComponent<Minimap>();
    auto& wolf = *object("Creatures/Wolf").getComponent<MinimapItem>();
    ASSERT_EQ(map.itemCount(), 1u);
    // The wolf stands 5 m east of the bird; the map shows 2 reference pixels per metre.
    const ScreenRect& icon = object("Canvas/Map/WolfIcon").getComponent<UiImage>()->rect;
    // The icon's centre is compared, not its corner: 5 m east at 2 pixels per metre is 10 pixels
    // right of the map's centre at 1750. The wolf is neither north nor south of the bird, so y
    // stays at 900. `icon` refers into the image that `Remove()` destroys, so it is read only
    // before that call.
    EXPECT_FLOAT_EQ(icon.x + icon.width / 2, 1750 + 10);
    EXPECT_FLOAT_EQ(icon.y + icon.height / 2, 900);
    wolf.Remove();
    frame();
    EXPECT_EQ(map.itemCount(), 0u);
    EXPECT_EQ(Engine::current().findPath("Canvas/Map/WolfIcon"), nullptr);
}

}  // namespace talon::test

/*
 * Drives the shop of the fixture menu through its public methods and checks the panels on show,
 * the stored preferences and the coin balance. Each test opens the shop through openShop, which
 * boots, sets the balance, loads the menu and presses play in that order. Results are mostly read
 * after a further frame, since part of the shop's work is done there. The shop belongs to the
 * loaded scene, so after a scene change it has to be looked up again.
 */
#include "FrontendFixture.h"

#include "ads/RewardedCompletion.h"
#include "frontend/MainMenu.h"
#include "frontend/gameStartPoint.h"
#include "frontend/inappurchase.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <optional>

namespace talon::frontend_tests {
namespace {

class ShopTest : public FrontendTest {
protected:
    /// The fixture menu with the shop opened, after its first frame. Skins: BaldEagle (0 coins),
    /// GoldenEagle (100), HarpyEagle (300).
    inappurchase& openShop(std::optional<int> coins = std::nullopt) {
        // The balance can be set only once the runtime is up, and it is set before the menu starts
        // so that the shop finds it on opening. Without a value the balance is left as booting
        // made it.
        boot();
        if (coins) Currency::setFunds("coins", *coins);
        start("MainMenu");
        frames(1);
        object("Controller").getComponent<MainMenu>()->PlayGame();
        frames(1);
        return *object("Canvas/InApp").getComponent<inappurchase>();
    }
    bool shown(const std::string& name) { return object("Canvas/InApp/" + name).activeSelf(); }
    std::string text(const std::string& name) { return object("Canvas/InApp/" + name).getComponent<Text>()->text; }
};

TEST_F(ShopTest, FirstStartGrantsAttacksAndOwnsTheFirstSkin) {
    inappurchase& shop = openShop(40);
    EXPECT_EQ(Prefs::getInt("Start"), 1);
    EXPECT_EQ(Prefs::getInt("Attack"), 2);
    EXPECT_EQ(Prefs::getInt("BaldEagle"), 1);
    EXPECT_TRUE(shown("Skins/BaldEagle"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_TRUE(shown("Play"));
    EXPECT_EQ(text("Name"), "") << "no \"PlayerName\" stored";
    EXPECT_EQ(text("Balance"), "40");
    EXPECT_TRUE(shop.temp);

    // Five differs from the grant of 2, so a second grant would show whether it overwrote the
    // count or added to it.
    Prefs::setInt("Attack", 5);
    engine().loadScene("MainMenu");
    frames(2);
    object("Controller").getComponent<MainMenu>()->PlayGame();
    frames(1);
    EXPECT_EQ(Prefs::getInt("Attack"), 5) << "the grant is made once";
}

// Uses skin 2, which is not owned, and then skin 0, which the first start gives to the player, so
// both the Buy and the Play state are seen.
TEST_F(ShopTest, ChoosingASkinShowsItsPriceAndBuyOrPlay) {
    inappurchase& shop = openShop();
    shop.ChooseTexture(2);
    EXPECT_FALSE(shown("Skins/BaldEagle"));
    EXPECT_TRUE(shown("Skins/HarpyEagle"));
    EXPECT_EQ(text("Price"), "300");
    EXPECT_TRUE(shown("Buy"));
    EXPECT_FALSE(shown("Play"));
    frames(1);
    EXPECT_EQ(Prefs::getInt("setTexture"), 2) << "the chosen skin is stored, owned or not";
    shop.ChooseTexture(0);
    EXPECT_FALSE(shown("Buy"));
    EXPECT_TRUE(shown("Play"));
}

// The fixture has skins 0 to 2, so 3 is just past the end and -1 just before the start. Skin 1 is
// chosen first, so that keeping the choice can be told from falling back to 0.
TEST_F(ShopTest, ABadSkinIndexChangesNothing) {
    inappurchase& shop = openShop();
    shop.ChooseTexture(1);
    shop.ChooseTexture(3);
    shop.ChooseTexture(-1);
    shop.ChooseTexture(-1);
    EXPECT_EQ(shop.textureNo, 1);
    EXPECT_TRUE(shown("Skins/GoldenEagle"));
    EXPECT_EQ(text("Price"), "100");
    const auto lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "inappurchase on \"Canvas/InApp\": playerData[0].Player[-1] does not exist"), 1)
        << "logged with the object and the field, once however often it recurs";
}

TEST_F(ShopTest, PurchaseNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    // With a price of 100 the cases are the exact price, one coin short, and more than enough: 100
    // - 100 = 0, 99 is refused and kept, 250 - 100 = 150.
    for (const Case c : {Case{100, true, 0}, Case{99, false, 99}, Case{250, true, 150}}) {
        // Every case needs a fresh runtime: the second one expects the eagle not to be owned,
        // right after the first has bought it.
        runtime.reset();
        inappurchase& shop = openShop(c.coins);
        shop.ChooseTexture(1);
        shop.openBuyPnl();
        shop.openbuyy();
        frames(1);
        EXPECT_EQ(Currency::getFunds("coins"), c.left) << c.coins;
        EXPECT_EQ(Prefs::getInt("GoldenEagle"), c.bought ? 1 : 0) << c.coins;
        EXPECT_FALSE(shown("BuyPnl")) << c.coins;
        EXPECT_EQ(shown("WatchVideoPanel"), !c.bought) << c.coins;
        EXPECT_EQ(shown("Play"), c.bought) << c.coins;
    }
}

// Follows the reward from the request to the payment. raise() stands for the end of a video and
// reaches whoever listens at that moment, so the payment of 250 depends on the shop being active
// and not on a request made before.
TEST_F(ShopTest, AFinishedVideoPays250WhileTheShopIsActiveOnly) {
    inappurchase& shop = openShop(10);
    shop.getCoins();
    shop.watchVideo();
    frames(1);
    EXPECT_TRUE(shown("WatchVideoPanel")) << "without a controller the request does nothing";
    EXPECT_EQ(Currency::getFunds("coins"), 10);
    RewardedCompletion::raise();
    frames(1);
    // 10 + 250 = 260, and the shop's own scorecount has to agree with the stored balance.
    EXPECT_EQ(Currency::getFunds("coins"), 260);
    EXPECT_EQ(shop.scorecount, 260);
    EXPECT_TRUE(shown("Buy")) << "buy is shown even though the skin on show is owned";
    EXPECT_FALSE(shown("Play"));
    EXPECT_FALSE(shown("WatchVideoPanel"));
    // Choosing the owned skin again works out the buttons afresh, which brings Play back.
    shop.ChooseTexture(0);
    EXPECT_TRUE(shown("Play"));

    // Leaving for the main menu makes the shop inactive and takes its listener away, so the second
    // raise() finds nobody and the balance stays at 260.
    object("StartPoint").getComponent<gameStartPoint>()->gotoMainMenu();
    RewardedCompletion::raise();
    EXPECT_EQ(Currency::getFunds("coins"), 260) << "an inactive shop is not paid";
    EXPECT_EQ(RewardedCompletion::listenerCount(), 0u);
}

// openbuyy charges without asking whether the skin is owned, and close() puts Buy back on show, so
// two presses take the price twice: 500 - 100 - 100 = 300.
TEST_F(ShopTest, BuyShownForAnOwnedSkinChargesAgain) {
    inappurchase& shop = openShop(500);
    shop.ChooseTexture(1);
    shop.openbuyy();
    shop.close();
    EXPECT_TRUE(shown("Buy"));
    shop.openbuyy();
    frames(1);
    EXPECT_EQ(Currency::getFunds("coins"), 300);
}

// The stored choice does not outlive a reload: opening the shop in the new menu writes 0 over the
// 2.
TEST_F(ShopTest, ANewMenuStartsTheShopAtSkinZero) {
    inappurchase& shop = openShop();
    shop.ChooseTexture(2);
    frames(1);
    EXPECT_EQ(Prefs::getInt("setTexture"), 2);
    engine().loadScene("MainMenu");
    frames(2);
    object("Controller").getComponent<MainMenu>()->PlayGame();
    frames(1);
    EXPECT_EQ(Prefs::getInt("setTexture"), 0);
}

TEST_F(ShopTest, PlayAndHomeLoadTheirScenes) {
    inappurchase& shop = openShop();
    shop.play();
    frames(1);
    EXPECT_EQ(sceneName(), "Loading");
    // Play has left the menu and its shop behind, so the menu is started again and the component
    // is looked up anew for GotoHome.
    start("MainMenu");
    frames(1);
    object("Controller").getComponent<MainMenu>()->PlayGame();
    frames(1);
    object("Canvas/InApp").getComponent<inappurchase>()->GotoHome();
    frames(1);
    EXPECT_EQ(sceneName(), "MainMenu");
    // The shop is part of MainMenu, so the scene name alone would prove nothing; the closed panel
    // shows that going home had an effect.
    EXPECT_FALSE(object("Canvas/InApp").activeSelf());
}

}  // namespace
}  // namespace talon::frontend_tests

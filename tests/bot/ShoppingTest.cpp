// What the bot buys, on hand-made views of the shops' screens: in the level's shop the pack that
// covers what the quest still needs, as long as the balance shown pays for it; in the character
// shop the next skin in order, only when the balance shown covers its price, and never a video for
// coins. The purchases through the real game are played in AutoplayTest's campaign.
#include "bot/Shopping.h"

#include <gtest/gtest.h>

namespace talon::bot_tests {
namespace {

using json = nlohmann::json;

struct Shopper {
    std::vector<json> steps;
    Shopping shopping;
    double t = 0;

    explicit Shopper(Shopping::Wants wants) : shopping([this](json step) { steps.push_back(std::move(step)); }, wants) {}

    /// The button the next frame clicks, one second later; empty when none.
    std::string clicks(const SceneView& view, int divesMade = 0) {
        steps.clear();
        t += 1;
        shopping.frame(t, view, divesMade);
        return steps.empty() ? std::string() : steps.back().value("click", std::string());
    }
};

SceneView inLevel(int charges, int coins) {
    SceneView view;
    view.buttons = {"Canvas/GameBtns/ShopBtn", "Canvas/GameBtns/PauseBtn"};
    view.attackCharges = charges;
    view.coins = coins;
    return view;
}

SceneView levelShop(int balance) {
    SceneView view;
    view.buttons = {"Canvas/Shop/BuyAttack2", "Canvas/Shop/BuyAttack5", "Canvas/Shop/CloseBtn"};
    view.labels = {{"Canvas/Shop/BuyAttack2/Label", "2 dives: 300"},
                   {"Canvas/Shop/BuyAttack5/Label", "5 dives: 600"},
                   {"Canvas/Shop/Balance", std::to_string(balance)}};
    return view;
}

TEST(ShoppingTest, InTheLevelItBuysThePackThatCoversTheQuestsDivesWhileTheBalancePays) {
    struct Case {
        const char* what;
        int held, balance;
        std::vector<std::string> clicks;
    };
    // The quest carries three prey: three dives.
    for (const Case& c : {Case{"one short: the cheap pack covers it", 2, 1000, {"Canvas/Shop/BuyAttack2", "Canvas/Shop/CloseBtn"}},
                          Case{"three short: the big pack covers it", 0, 1000, {"Canvas/Shop/BuyAttack5", "Canvas/Shop/CloseBtn"}},
                          Case{"three short, only the cheap one paid for", 0, 400, {"Canvas/Shop/BuyAttack2", "Canvas/Shop/BuyAttack2"}},
                          Case{"nothing paid for", 0, 100, {"Canvas/Shop/CloseBtn"}}}) {
        SCOPED_TRACE(c.what);
        Shopper bot({3, false});
        ASSERT_EQ(bot.clicks(inLevel(c.held, c.balance)), "Canvas/GameBtns/ShopBtn");
        std::vector<std::string> clicked;
        for (std::size_t i = 0; i < c.clicks.size(); ++i) clicked.push_back(bot.clicks(levelShop(c.balance)));
        EXPECT_EQ(clicked, c.clicks);
    }
    Shopper enough({3, false});
    EXPECT_EQ(enough.clicks(inLevel(3, 1000)), "") << "holding what the quest takes";
    Shopper diving({3, false});
    EXPECT_EQ(diving.clicks(inLevel(1, 1000), 2), "") << "two dives made, one to go";

    // Too poor once: the shop is opened again only when the coin label covers the cheapest pack.
    Shopper poor({3, false});
    poor.clicks(inLevel(0, 100));
    EXPECT_EQ(poor.clicks(levelShop(100)), "Canvas/Shop/CloseBtn");
    poor.t += 20;
    EXPECT_EQ(poor.clicks(inLevel(0, 250)), "");
    EXPECT_EQ(poor.clicks(inLevel(0, 300)), "Canvas/GameBtns/ShopBtn");
}

SceneView characterShop(int shownPrice, int balance, bool owned) {
    SceneView view;
    view.buttons = {"Canvas/InApp/Skin0Btn", "Canvas/InApp/Skin1Btn", "Canvas/InApp/Skin2Btn", "Canvas/InApp/HomeBtn",
                    owned ? "Canvas/InApp/PlayBtn" : "Canvas/InApp/BuyBtn"};
    view.labels = {{"Canvas/InApp/Price", std::to_string(shownPrice)}, {"Canvas/InApp/Balance/Amount", std::to_string(balance)}};
    return view;
}

TEST(ShoppingTest, InTheCharacterShopItBuysTheNextSkinOnlyWhenTheBalanceShownCoversIt) {
    Shopper rich({0, true});
    EXPECT_EQ(rich.clicks(characterShop(0, 2000, true)), "Canvas/InApp/Skin1Btn");
    EXPECT_EQ(rich.clicks(characterShop(1500, 2000, false)), "Canvas/InApp/BuyBtn");
    SceneView asked = characterShop(1500, 2000, false);
    asked.buttons.push_back("Canvas/InApp/BuyPnl/ConfirmBtn");
    EXPECT_EQ(rich.clicks(asked), "Canvas/InApp/BuyPnl/ConfirmBtn");
    EXPECT_EQ(rich.clicks(characterShop(1500, 500, true)), "") << "bought: it wears it and looks at the next";
    EXPECT_EQ(rich.clicks(characterShop(1500, 500, true)), "Canvas/InApp/Skin2Btn");
    EXPECT_EQ(rich.clicks(characterShop(11000, 500, false)), "Canvas/InApp/Skin1Btn") << "too dear: back to the one it wears";
    EXPECT_EQ(rich.clicks(characterShop(1500, 500, true)), "Canvas/InApp/PlayBtn");

    Shopper poor({0, true});
    poor.clicks(characterShop(0, 1499, true));
    EXPECT_EQ(poor.clicks(characterShop(1500, 1499, false)), "Canvas/InApp/Skin0Btn") << "one coin short";
    SceneView video = characterShop(1500, 1499, false);
    video.buttons.push_back("Canvas/InApp/WatchVideoPanel/NoBtn");
    EXPECT_EQ(poor.clicks(video), "Canvas/InApp/WatchVideoPanel/NoBtn") << "no video for coins";

    Shopper plain({0, false});
    EXPECT_EQ(plain.clicks(characterShop(0, 20000, true)), "Canvas/InApp/Skin0Btn");
    EXPECT_EQ(plain.clicks(characterShop(0, 20000, true)), "Canvas/InApp/PlayBtn") << "a run that buys no skin goes to play";
}

}  // namespace
}  // namespace talon::bot_tests

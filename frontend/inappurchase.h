#pragma once

#include "ads/RewardedCompletion.h"
#include "frontend/playerSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace talon {

class Text;

/// The skin shop of the "MainMenu" scene: shows the skins of the first character one at a
/// time with the balance and the price; an owned skin can be played, another bought with coins,
/// and when coins are short a rewarded video pays 250. Ownership is the pref named after the
/// skin object (1 = owned); the chosen skin goes to "setTexture" every frame. On its first
/// start on a device it grants two special attacks.
class inappurchase : public Behaviour {
public:
    /// Coins a finished video pays.
    static constexpr int videoReward = 250;

    /// The buy control (opens BuyPnl).
    Ref<SceneObject> buyy;
    /// The purchase panel: confirm, or buy later.
    Ref<SceneObject> BuyPnl;
    Ref<SceneObject> playbtn;
    /// The offer of a rewarded video for coins.
    Ref<SceneObject> watchVideoPanel;
    /// Shows the balance.
    Ref<Text> scoretxt;
    /// Shows the chosen skin's price.
    Ref<Text> Playerprice;
    /// Shows the pref "PlayerName".
    Ref<Text> nameInInApp;
    /// The characters and their skins.
    std::vector<playerSetting> playerData = std::vector<playerSetting>(3);
    /// The character on show: always 0.
    int p = 0;
    /// The chosen skin.
    int textureNo = 0;
    /// The balance as last read from the currency store.
    int scorecount = 0;
    /// The first-frame set-up has run.
    bool temp = false;

    /// Listens for finished rewarded videos while the shop is active.
    void OnActivated() override;
    void OnDeactivated() override;
    /// Shows play, the name, and makes the first-run grant ("Start", "Attack" = 2).
    void OnBegin() override;
    /// First frame: skin 0 shown and owned; every frame: balance and "setTexture".
    void OnFrame() override;

    /// Shows skin x with its price, and buy or play by its ownership.
    void ChooseTexture(int x);
    void openBuyPnl();
    /// Confirms a purchase: buys when the balance covers the price, else offers the video.
    void openbuyy();
    /// Buys the chosen skin at its price (no balance check: openbuyy makes it).
    void buy();
    void BuyLater();
    void close();
    void getCoins();
    /// Asks the ad mediation controller for a rewarded video of the placement onReward.
    void watchVideo();
    void NowatchVideo();
    void ifVideoNotWatched();
    /// Loads "Loading".
    void play();
    /// Loads "MainMenu".
    void GotoHome();

    /// A rewarded video earned its reward: 250 coins, and buy shown.
    void onRewardedVideoCompleted();

    static void Register();

private:
    /// Skin `index` of the current character, or nullptr after reporting it missing.
    SceneObject* skin(int index) const;
    /// Its price, or nullptr after reporting it missing.
    const int* price(int index) const;
    void showBalance();

    RewardedCompletion::SubscriptionId subscription_ = 0;
};

}  // namespace talon

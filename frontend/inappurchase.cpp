/*
 * Runs the skin shop around three values: p, the character, textureNo, the skin on show, and
 * scorecount, a copy of the "coins" balance. ChooseTexture swaps the visible skin and picks
 * between the buy and play controls from the pref named after the skin object. A purchase goes
 * from openbuyy, which compares balance and price, to buy, which records ownership and takes the
 * coins. When coins are short the video offer opens instead, and its reward comes back through the
 * subscription held while the shop is active. OnFrame re-reads the balance and publishes
 * textureNo.
 */
#include "frontend/inappurchase.h"

#include "ads/AdsPlacement.h"
#include "ads/AdsSequence.h"
#include "frontend/DesignerRefs.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

namespace talon {

void inappurchase::OnActivated() {
    // The callback keeps a Ref and tests it on each call instead of holding a bare this, so a shop
    // that no longer exists is skipped.
    Ref<inappurchase> self(this);
    subscription_ = RewardedCompletion::subscribe([self] {
        if (inappurchase* shop = self.get()) shop->onRewardedVideoCompleted();
    });
}

void inappurchase::OnDeactivated() {
    RewardedCompletion::unsubscribe(subscription_);
    // Forgets the id once it is unsubscribed, so the member does not keep naming an ended
    // subscription.
    subscription_ = 0;
}

void inappurchase::OnBegin() {
    frontend::setShown(playbtn, true, *this, "playbtn");
    // Makes the next OnFrame run its first-frame set-up.
    temp = false;
    if (Text* name = need(nameInInApp, *this, "nameInInApp")) name->text = Prefs::getString("PlayerName");
    // "Start" marks the grant as made, so later starts leave the "Attack" charges alone instead of
    // setting them back to 2.
    if (Prefs::getInt("Start") != 1) {
        Prefs::setInt("Start", 1);
        Prefs::setInt("Attack", 2);
    }
}

SceneObject* inappurchase::skin(int index) const {
    const playerSetting* character = needEntry(playerData, static_cast<std::size_t>(p), *this, "playerData");
    if (!character) return nullptr;
    const std::string field = "playerData[" + std::to_string(p) + "].Player";
    // Tested before the cast to std::size_t, where -1 would become a huge index and the report
    // would name the wrong entry.
    if (index < 0) {
        reportFault(*this, field + "[" + std::to_string(index) + "]", "does not exist");
        return nullptr;
    }
    const Ref<SceneObject>* ref = needEntry(character->Player, static_cast<std::size_t>(index), *this, field);
    // Two things can be missing: the list entry itself, or the object a present entry should refer
    // to. Either gives nullptr.
    return ref ? need(*ref, *this, field + "[" + std::to_string(index) + "]") : nullptr;
}

// Returns a pointer so that a missing price (nullptr) stays distinct from a price of 0. It points
// into playerData and must not be kept across a change to that list.
const int* inappurchase::price(int index) const {
    const playerSetting* character = needEntry(playerData, static_cast<std::size_t>(p), *this, "playerData");
    if (!character) return nullptr;
    if (index < 0) {
        reportFault(*this, "playerData[" + std::to_string(p) + "].prices[" + std::to_string(index) + "]", "does not exist");
        return nullptr;
    }
    return needEntry(character->prices, static_cast<std::size_t>(index), *this, "playerData[" + std::to_string(p) + "].prices");
}

void inappurchase::showBalance() {
    // The store is the authority: each call overwrites scorecount, so a change to scorecount alone
    // lasts only until the next frame.
    scorecount = Currency::getFunds("coins");
    if (Text* label = need(scoretxt, *this, "scoretxt")) label->text = std::to_string(scorecount);
}

void inappurchase::OnFrame() {
    if (!temp) {
        frontend::setShown(buyy, false, *this, "buyy");
        p = 0;
        showBalance();
        textureNo = 0;
        if (SceneObject* first = skin(0)) {
            // Skin 0 is free: its ownership pref is set to 1 without a purchase.
            first->setActive(true);
            Prefs::setInt(first->name(), 1);
        }
        // Set even when skin 0 is missing, so the set-up is not repeated every frame.
        temp = true;
    }
    showBalance();
    Prefs::setInt("setTexture", textureNo);
}

void inappurchase::ChooseTexture(int x) {
    // Both skins and the price are looked up first, so a bad index changes nothing.
    SceneObject* shown = skin(textureNo);
    SceneObject* chosen = skin(x);
    const int* chosenPrice = price(x);
    if (!shown || !chosen || !chosenPrice) return;
    // The old skin is hidden before the new one is shown. When x equals textureNo both are the
    // same object, and the reverse order would leave it hidden.
    shown->setActive(false);
    textureNo = x;
    chosen->setActive(true);
    if (Text* label = need(Playerprice, *this, "Playerprice")) label->text = std::to_string(*chosenPrice);
    // Only 0 and 1 are handled; with another value the buy and play controls stay as they were.
    const int owned = Prefs::getInt(chosen->name());
    if (owned == 0) {
        frontend::setShown(buyy, true, *this, "buyy");
        frontend::setShown(playbtn, false, *this, "playbtn");
    } else if (owned == 1) {
        frontend::setShown(buyy, false, *this, "buyy");
        frontend::setShown(playbtn, true, *this, "playbtn");
    }
}

void inappurchase::openBuyPnl() { frontend::setShown(BuyPnl, true, *this, "BuyPnl"); }

void inappurchase::openbuyy() {
    const int* cost = price(textureNo);
    if (!cost) return;
    // An exact match is enough: with a price of 250, a balance of 250 buys, while 249 leads to the
    // video offer.
    if (scorecount >= *cost) {
        buy();
        return;
    }
    frontend::setShown(watchVideoPanel, true, *this, "watchVideoPanel");
    frontend::setShown(BuyPnl, false, *this, "BuyPnl");
}

void inappurchase::buy() {
    const int* cost = price(textureNo);
    SceneObject* bought = skin(textureNo);
    // Both lookups must succeed before anything changes, so no skin is granted without a price and
    // no coins are taken without a skin.
    if (!cost || !bought) return;
    frontend::setShown(playbtn, true, *this, "playbtn");
    frontend::setShown(buyy, false, *this, "buyy");
    frontend::setShown(BuyPnl, false, *this, "BuyPnl");
    Prefs::setInt(bought->name(), 1);
    // Relies on scorecount being current, which OnFrame keeps up: 300 coins less a price of 250
    // stores 50, and the next showBalance reads that back.
    scorecount -= *cost;
    Currency::setFunds("coins", scorecount);
}

void inappurchase::BuyLater() {
    frontend::setShown(BuyPnl, false, *this, "BuyPnl");
    frontend::setShown(buyy, true, *this, "buyy");
}

void inappurchase::close() {
    frontend::setShown(buyy, true, *this, "buyy");
    frontend::setShown(playbtn, false, *this, "playbtn");
}

void inappurchase::ifVideoNotWatched() { close(); }

void inappurchase::getCoins() { frontend::setShown(watchVideoPanel, true, *this, "watchVideoPanel"); }

void inappurchase::watchVideo() {
    // Only requests the video; the coins come later through onRewardedVideoCompleted. Without a
    // live ads controller nothing happens.
    if (AdsSequence* ads = AdsSequence::instance.get()) ads->ShowRewardedAds(static_cast<int>(AdsPlacement::onReward));
}

void inappurchase::NowatchVideo() {
    frontend::setShown(watchVideoPanel, false, *this, "watchVideoPanel");
    frontend::setShown(buyy, true, *this, "buyy");
    frontend::setShown(playbtn, false, *this, "playbtn");
}

void inappurchase::onRewardedVideoCompleted() {
    frontend::setShown(buyy, true, *this, "buyy");
    frontend::setShown(playbtn, false, *this, "playbtn");
    frontend::setShown(watchVideoPanel, false, *this, "watchVideoPanel");
    // The local copy and the store are raised together, 100 becoming 350, so openbuyy sees the new
    // balance even before the next frame. The skin is not bought automatically; the player presses
    // buy again.
    scorecount += videoReward;
    Currency::increaseFunds("coins", videoReward);
}

void inappurchase::play() { Engine::current().loadScene("Loading"); }

// The shop belongs to this same scene, so loading it starts the scene afresh, with the menu panels
// in front.
void inappurchase::GotoHome() { Engine::current().loadScene("MainMenu"); }

void inappurchase::Register() {
    // The handler names are what content binds to. Values registered with state are set by the
    // code as it runs, those registered with field are filled in by content.
    TypeRegistry::instance()
        .add<inappurchase>("inappurchase")
        .field("buyy", &inappurchase::buyy)
        .field("BuyPnl", &inappurchase::BuyPnl)
        .field("playbtn", &inappurchase::playbtn)
        .field("watchVideoPanel", &inappurchase::watchVideoPanel)
        .field("scoretxt", &inappurchase::scoretxt)
        .field("Playerprice", &inappurchase::Playerprice)
        .field("nameInInApp", &inappurchase::nameInInApp)
        .field("playerData", &inappurchase::playerData)
        .state("p", &inappurchase::p)
        .state("textureNo", &inappurchase::textureNo)
        .state("scorecount", &inappurchase::scorecount)
        .state("temp", &inappurchase::temp)
        .handler("ChooseTexture", &inappurchase::ChooseTexture)
        .handler("openBuyPnl", &inappurchase::openBuyPnl)
        .handler("openbuyy", &inappurchase::openbuyy)
        .handler("buy", &inappurchase::buy)
        .handler("BuyLater", &inappurchase::BuyLater)
        .handler("close", &inappurchase::close)
        .handler("getCoins", &inappurchase::getCoins)
        .handler("watchVideo", &inappurchase::watchVideo)
        .handler("NowatchVideo", &inappurchase::NowatchVideo)
        .handler("ifVideoNotWatched", &inappurchase::ifVideoNotWatched)
        .handler("play", &inappurchase::play)
        .handler("GotoHome", &inappurchase::GotoHome)
        .handler("onRewardedVideoCompleted", &inappurchase::onRewardedVideoCompleted);
}

}  // namespace talon

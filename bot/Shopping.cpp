/*
 * Decides frame by frame which menu or shop button to tap, from what the view shows, and sends the
 * tap out as a click step. The main menu gets the first look, then the character shop, then the
 * in-level shop, and the first that has something to do ends the frame. They share the time of the
 * last click, which spaces the taps; skin choices and the charge count carry over between frames,
 * as one purchase takes several.
 */
#include "bot/Shopping.h"

#include <algorithm>
#include <cctype>

namespace talon {
namespace {

constexpr const char* kPrivacyAgree = "Canvas/PrivacyPanel/AgreeBtn";
constexpr const char* kMenuPlay = "Canvas/Menu/MainPanel/PlayBtn";
constexpr const char* kFirstBird = "Canvas/Menu/ChoosePlayerPnl/Player1Btn";
constexpr const char* kSelectGame = "Canvas/Menu/chooseGame/SelectGameBtn";
constexpr const char* kSkinPlay = "Canvas/InApp/PlayBtn";
constexpr const char* kSkinBuy = "Canvas/InApp/BuyBtn";
constexpr const char* kSkinConfirm = "Canvas/InApp/BuyPnl/ConfirmBtn";
constexpr const char* kSkinNoVideo = "Canvas/InApp/WatchVideoPanel/NoBtn";
constexpr const char* kSkinPrice = "Canvas/InApp/Price";
constexpr const char* kSkinBalance = "Canvas/InApp/Balance/Amount";
constexpr const char* kShopButton = "Canvas/GameBtns/ShopBtn";
constexpr const char* kShopClose = "Canvas/Shop/CloseBtn";
constexpr const char* kShopBalance = "Canvas/Shop/Balance";
constexpr const char* kAttackPack = "Canvas/Shop/BuyAttack";

std::string skinButton(int skin) { return "Canvas/InApp/Skin" + std::to_string(skin) + "Btn"; }

/// The last whole number in a label ("2 dives: 300" -> 300).
std::optional<int> lastNumberIn(const std::string& text) {
    auto end = std::find_if(text.rbegin(), text.rend(), [](unsigned char c) { return std::isdigit(c); });
    if (end == text.rend()) return std::nullopt;
    auto begin = std::find_if(end, text.rend(), [](unsigned char c) { return !std::isdigit(c); });
    // Reverse iterators: `end.base()` lies just past the last digit and `begin.base()` on the
    // first digit of that number.
    return std::stoi(std::string(begin.base(), end.base()));
}

}  // namespace

void Shopping::click(double t, const std::string& path) {
    // A click that comes too soon is dropped, not queued; the caller tries again on a later frame
    // while the button still shows.
    if (lastClick_ >= 0 && t - lastClick_ < 0.5) return;
    lastClick_ = t;
    act_({{"click", path}});
}

bool Shopping::frame(double t, const SceneView& view, int divesMade) {
    return menu(t, view) || characterShop(t, view) || levelShop(t, view, divesMade);
}

bool Shopping::menu(double t, const SceneView& view) {
    for (const char* path : {kPrivacyAgree, kMenuPlay, kFirstBird, kSelectGame})
        if (view.shows(path)) {
            click(t, path);
            return true;
        }
    return false;
}

bool Shopping::characterShop(double t, const SceneView& view) {
    if (view.shows(kSkinNoVideo)) {
        click(t, kSkinNoVideo);
        skinsDone_ = true;
        return true;
    }
    if (view.shows(kSkinConfirm)) {
        click(t, kSkinConfirm);
        return true;
    }
    if (!view.shows(kSkinPlay) && !view.shows(kSkinBuy)) return false;
    // Wait for the answer to the last click before reading the screen again.
    if (lastClick_ >= 0 && t - lastClick_ < 0.5) return true;
    // A skin number without a button marks the end of the row.
    if (!wants_.skins || !view.shows(skinButton(skin_))) skinsDone_ = true;
    if (!skinsDone_) {
        // The skin must be selected first, since the play button, price and balance read below are
        // taken to be about it.
        if (chosen_ != skin_) {
            click(t, skinButton(skin_));
            chosen_ = skin_;
            return true;
        }
        if (view.shows(kSkinPlay)) {
            // Owned: wear it, and look at the next.
            wearing_ = skin_++;
            return true;
        }
        const std::optional<int> price = view.numberOn(kSkinPrice);
        const std::optional<int> balance = view.numberOn(kSkinBalance);
        if (price && balance && *price <= *balance) {
            click(t, kSkinBuy);
            return true;
        }
        // The first skin that cannot be paid for, or whose price or balance cannot be read, ends
        // the buying; later ones are not tried.
        skinsDone_ = true;
    }
    // Looking at skins moves the selection. If skin 2 is owned and skin 3 is too dear, this
    // selects 2 again before play is clicked.
    if (chosen_ != wearing_ && view.shows(skinButton(wearing_))) {
        click(t, skinButton(wearing_));
        chosen_ = wearing_;
        return true;
    }
    click(t, kSkinPlay);
    return true;
}

bool Shopping::levelShop(double t, const SceneView& view, int divesMade) {
    // Dives already made need no more charges: 5 wanted and 2 made leaves 3 to hold.
    const int needed = wants_.charges - divesMade;
    if (!view.shows(kShopClose)) {
        // Only with the counter in sight: without it the bot cannot tell what it holds.
        if (!view.attackCharges || !view.shows(kShopButton)) return false;
        heldInShop_ = *view.attackCharges;
        // Until a pack's price has been seen, the shop is opened regardless of coins, to learn it.
        // Unreadable coins count as 0.
        const bool canPay = !cheapestPack_ || view.coins.value_or(0) >= *cheapestPack_;
        if (heldInShop_ >= needed || !canPay || t - shopClosedAt_ < 10) return false;
        click(t, kShopButton);
        return true;
    }
    const int held = heldInShop_;
    if (lastClick_ >= 0 && t - lastClick_ < 0.5) return true;
    // The pack that covers what is missing at the lowest price, else the cheapest the balance allows.
    const int balance = view.numberOn(kShopBalance).value_or(0);
    std::string best;
    int bestPrice = 0;
    bool bestCovers = false;
    for (const std::string& b : view.buttons) {
        if (!b.starts_with(kAttackPack)) continue;
        const auto label = view.labels.find(b + "/Label");
        if (label == view.labels.end()) continue;
        const std::optional<int> amount = view.numberOn(b + "/Label");
        const std::optional<int> price = lastNumberIn(label->second);
        if (!amount || !price) continue;
        // Noted before the balance check, so that a pack too dear now still tells when reopening
        // the shop is worthwhile.
        cheapestPack_ = std::min(cheapestPack_.value_or(*price), *price);
        if (*price > balance) continue;
        const bool covers = held + *amount >= needed;
        // Covering the need beats price, and price decides between equals. Holding 1 of 3 needed,
        // with packs of 1 for 200, 2 for 300 and 5 for 600 and a balance of 1000, the 300 pack
        // wins; with a balance of 250 only the 200 one is left.
        if (best.empty() || (covers && !bestCovers) || (covers == bestCovers && *price < bestPrice))
            best = b, bestPrice = *price, bestCovers = covers;
    }
    if (held < needed && !best.empty()) {
        click(t, best);
        // Counted at the click, which the wait above keeps from being dropped; without this the
        // next pass would buy again.
        heldInShop_ += view.numberOn(best + "/Label").value_or(0);
        return true;
    }
    click(t, kShopClose);
    // Starts the ten-second pause before reopening, so an unmet need does not open and close the
    // shop in a loop.
    shopClosedAt_ = t;
    return true;
}

}  // namespace talon

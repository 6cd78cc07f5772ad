#pragma once

#include "bot/SceneView.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace talon {

/// The bot's way through the game's menus and shops, by the buttons and labels on screen alone:
/// the main menu on the way into the level (the privacy notice agreed, play, the first bird, the
/// character shop and its play button), skins bought in the character shop in its order while the
/// balance it shows covers the next one's price (its video offer declined: this player watches no
/// ad for coins), and special-attack packs bought in the in-level shop while the counter shows
/// fewer charges than the quest's dives still need and the shop's balance covers a pack.
class Shopping {
public:
    using Act = std::function<void(nlohmann::json step)>;

    struct Wants {
        /// Special attacks the quest takes (its carried prey, one dive each); 0: buys none.
        int charges = 0;
        /// Buys skins in the character shop.
        bool skins = false;
    };

    Shopping(Act act, Wants wants) : act_(std::move(act)), wants_(wants) {}

    /// Acts on the menu or a shop shown this frame; true when it did (or waits for one to
    /// answer), so that nothing else plays. `divesMade`: special attacks used so far in the quest.
    bool frame(double t, const SceneView& view, int divesMade);

private:
    bool menu(double t, const SceneView& view);
    bool characterShop(double t, const SceneView& view);
    bool levelShop(double t, const SceneView& view, int divesMade);
    /// Clicks `path`, at most one click every half second, so that each answer shows first.
    void click(double t, const std::string& path);

    Act act_;
    Wants wants_;
    double lastClick_ = -1;
    /// The character shop: the skin looked at next, the one chosen on screen, the one to wear.
    int skin_ = 1;
    int chosen_ = -1;
    int wearing_ = 0;
    bool skinsDone_ = false;
    /// The in-level shop: the cheapest pack's price once seen, when it was last closed, and the
    /// charges held since it opened (its screen covers the counter): those on the counter then
    /// and those bought since.
    std::optional<int> cheapestPack_;
    double shopClosedAt_ = -100;
    int heldInShop_ = 0;
};

}  // namespace talon

#include "bot/AutoplayBot.h"

#include "bot/Heading.h"
#include "platform/render/OrbitFollow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <regex>

namespace talon {
namespace {

constexpr const char* kStart = "Canvas/InstructionPanel/StartBtn";
constexpr const char* kNext = "Canvas/SuccessPanel/NextBtn";
constexpr const char* kEndHome = "Canvas/QuestEndPanel/HomeBtn";
constexpr const char* kFailRetry = "Canvas/FailurePanel/RetryBtn";
constexpr const char* kReviveCoins = "Canvas/RevivePnl/CoinsBtn";
constexpr const char* kReviveVideo = "Canvas/RevivePnl/VideoBtn";
constexpr const char* kSellerCoins = "Canvas/SellerPanel/CoinsBtn";
constexpr const char* kSellerVideo = "Canvas/SellerPanel/VideoBtn";
constexpr const char* kBoughtOk = "Canvas/GemsBought/OkBtn";
constexpr const char* kTalk = "Canvas/TalkBtn";
constexpr const char* kResume = "Canvas/pausePanel/ResumeBtn";
constexpr const char* kTutorialSkip = "Canvas/TutorialPanel/SkipBtn";
constexpr const char* kZoomClose = "Canvas/ZoomPnl/CloseBtn";
constexpr const char* kAttackBtn = "Canvas/GameBtns/AttackBtn";
constexpr const char* kEatBtn = "Canvas/GameBtns/Actions/EatBtn";
constexpr const char* kDrinkBtn = "Canvas/GameBtns/Actions/DrinkBtn";
constexpr const char* kPickBtn = "Canvas/GameBtns/Actions/PickBtn";
constexpr const char* kDropBtn = "Canvas/GameBtns/Actions/DropBtn";

/// Above every hill of the valley but the nest cliff, metres.
constexpr float kCruiseAltitude = 22;
/// A bar below this share sends the bot to eat or drink.
constexpr float kLowBar = 0.3f;
/// Seconds of striking at one creature before the bot turns to the special attack.
constexpr double kStrikePatience = 20;
/// Seconds one target may take before the bot leaves it for another.
constexpr double kGoalPatience = 45;

/// The drag a player gives the camera to look around: a full turn in about seven seconds.
constexpr float kLookAroundDrag = 1.0f;
/// Metres from the quest's start of the rings the bot searches when a look round finds nothing,
/// the points on each ring, and the seconds it gives each point.
constexpr float kSearchRings[] = {70, 140};
constexpr int kSearchPoints = 6;
constexpr double kSearchPointPatience = 20;

/// Seconds of landing beside prey before the bird lands ahead of it instead, seconds ahead of
/// it (the drop and the settling), and the speed past which a change of place is a mix-up of
/// two creatures rather than a run, metres a second.
constexpr double kAimAheadAfter = 20;
constexpr float kPreyLead = 2.0f;
constexpr float kFastestPrey = 8.0f;

/// Seconds a strike on the ground takes to show on the creature's health bar, a landing's
/// settling included.
constexpr double kStrikeShows = 2.5;

/// The creature or insect the bot knows by `id`, if any.
const SceneView::Thing* thingWithId(const SceneView& view, const std::string& id) {
    for (const auto* list : {&view.creatures, &view.insects})
        for (const SceneView::Thing& thing : *list)
            if (thing.id == id) return &thing;
    return nullptr;
}

bool has(const std::string& text, const char* pattern) { return std::regex_search(text, std::regex(pattern, std::regex::icase)); }

}  // namespace

AutoplayBot::AutoplayBot(Act act, double timeLimit, double idleLimit, Shopping::Wants shopping)
    : act_(std::move(act)),
      timeLimit_(timeLimit),
      idleLimit_(idleLimit),
      shopping_([this](nlohmann::json step) { act_(std::move(step)); }, shopping) {}

const char* AutoplayBot::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Playing: return "playing";
        case Outcome::Completed: return "completed";
        case Outcome::Died: return "died";
        case Outcome::TimeOut: return "time out";
        case Outcome::NoTarget: return "no target in reach";
        case Outcome::KnockedOver: return "knocked over";
    }
    return "?";
}

void AutoplayBot::click(const std::string& path) { act_({{"click", path}}); }

void AutoplayBot::tap(const std::string& key, double t, double every) {
    auto it = lastTap_.find(key);
    if (it != lastTap_.end() && t - it->second < every) return;
    lastTap_[key] = t;
    act_({{"tap", key}});
    if (key == "Fire1" && seeing_ && seeing_->onGround() && !seeing_->inFront.empty() && !groundStrike_) {
        const SceneView::Thing* struck = thingWithId(*seeing_, seeing_->inFront);
        groundStrike_ = GroundStrike{seeing_->inFront, struck ? struck->healthBar : std::nullopt, t};
    }
}

void AutoplayBot::hold(const std::string& key, bool down) {
    if (down == held_.contains(key)) return;
    if (down) {
        held_.insert(key);
        act_({{"press", key}});
    } else {
        held_.erase(key);
        act_({{"release", key}});
    }
}

void AutoplayBot::axis(const std::string& name, float value) {
    auto it = axes_.find(name);
    const float old = it == axes_.end() ? 0.0f : it->second;
    if (std::abs(old - value) < 0.05f) return;
    axes_[name] = value;
    act_({{"axis", name}, {"value", value}});
}

void AutoplayBot::idle() {
    axis("Vertical", 0);
    axis("Horizontal", 0);
    hold("U", false);
    hold("N", false);
}

void AutoplayBot::finish(Outcome outcome, std::string why) {
    if (outcome_ != Outcome::Playing) return;
    outcome_ = outcome;
    explanation_ = std::move(why);
    idle();
}

void AutoplayBot::readBriefing(const std::string& b) {
    wants_.kill = has(b, R"(hunt|strike|defeat|catch|drive them|bring down|chase|snatch|dive on)");
    wants_.rivals = has(b, R"(\brivals?\b)");
    wants_.eat = has(b, R"(\beat\b|meal|feast)");
    wants_.carryPrey = has(b, R"(carry|bring (it|both|them)|carried)");
    wants_.items = has(b, R"(feather|twigs|eggs|pick it up|gather)");
    wants_.allies = has(b, R"(all(y|ies))");
    static const std::regex count(R"(\b(one|two|three|four|five|six)\b (of the )?all(y|ies))", std::regex::icase);
    static const char* const numbers[] = {"one", "two", "three", "four", "five", "six"};
    if (std::smatch m; std::regex_search(b, m, count)) {
        std::string word = m[1].str();
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        wants_.alliesToGreet = static_cast<std::size_t>(std::find(std::begin(numbers), std::end(numbers), word) - std::begin(numbers)) + 1;
    }
    wants_.seller = has(b, R"(\bbuy\b)");
    wants_.nest = has(b, R"(back to your nest)");
    wants_.drink = has(b, R"(\bdrink\b)");
    if (has(b, "fox")) wants_.sellerName = "FoxTrader";
    if (has(b, "badger")) wants_.sellerName = "BadgerTrader";
}

const SceneView::Thing* AutoplayBot::nearest(const SceneView& view, const std::vector<SceneView::Thing>& things) const {
    const SceneView::Thing* best = nullptr;
    float bestDistance = 0;
    // Targets left alone for a while are skipped, unless nothing else is left.
    const bool allShunned = std::all_of(things.begin(), things.end(), [&](const SceneView::Thing& t) {
        auto it = shunned_.find(t.id);
        return it != shunned_.end() && it->second > now_;
    });
    for (const auto& t : things) {
        if (auto it = shunned_.find(t.id); !allShunned && it != shunned_.end() && it->second > now_) continue;
        float d = glm::length(flat(t.position - view.birdPosition));
        // Keep to the target already chosen unless another is much nearer.
        if (t.id == goalId_) d *= 0.5f;
        if (!best || d < bestDistance) best = &t, bestDistance = d;
    }
    return best;
}

bool AutoplayBot::panels(double t, const SceneView& view) {
    if (view.shows(kNext) || view.shows(kEndHome)) {
        if (tally_.questSeconds == 0 && startedAt_ >= 0) tally_.questSeconds = t - startedAt_;
        finish(Outcome::Completed, "");
        // On to the next quest, which the game saves as the one to play.
        if (view.shows(kNext)) click(kNext);
        return true;
    }
    if (view.shows(kFailRetry)) {
        finish(Outcome::Died, "the bird died and no revive was left to take");
        return true;
    }
    if (view.shows(kStart)) {
        if (!briefed_) readBriefing(view.briefing);
        briefed_ = true;
        // Again after the tutorial's skip, which starts the quest over.
        if (lastTap_.find(kStart) == lastTap_.end() || t - lastTap_[kStart] > 1.0) {
            lastTap_[kStart] = t;
            click(kStart);
            startedAt_ = t;
            lastProgressAt_ = t;
        }
        return true;
    }
    const char* reviveButton =
        view.shows(kReviveCoins) && view.coins.value_or(0) >= 500 ? kReviveCoins : (view.shows(kReviveVideo) ? kReviveVideo : nullptr);
    if (reviveButton) {
        idle();
        if (lastTap_.find("revive") == lastTap_.end() || t - lastTap_["revive"] > 1.0) {
            lastTap_["revive"] = t;
            ++tally_.revives;
            click(reviveButton);
        }
        return true;
    }
    if (shopping_.frame(t, view, tally_.specialAttacks)) return true;
    for (const char* path : {kBoughtOk, kResume, kTutorialSkip, kZoomClose}) {
        if (!view.shows(path)) continue;
        if (t - lastTap_[path] > 0.5) {
            lastTap_[path] = t;
            click(path);
        }
        return true;
    }
    for (const char* path : {kSellerCoins, kSellerVideo}) {
        if (!view.shows(path)) continue;
        if (t - lastTap_[path] > 0.5) {
            lastTap_[path] = t;
            click(path);
            lastProgressAt_ = t;
        }
        return true;
    }
    return false;
}

void AutoplayBot::frame(double t, const SceneView& view) {
    seeing_ = &view;
    react(t, view);
    seeing_ = nullptr;
}

void AutoplayBot::react(double t, const SceneView& view) {
    if (outcome_ != Outcome::Playing) return;
    now_ = t;
    if (lastSeenAt_ >= 0 && t > lastSeenAt_)
        speed_ = glm::length(flat(view.birdPosition - lastSeen_)) / static_cast<float>(t - lastSeenAt_);
    lastSeen_ = view.birdPosition;
    if (!view.onGround()) groundSince_ = t;
    lastSeenAt_ = t;
    fight_.watch(t, view);
    // A drink takes three seconds of game time once started.
    if (drinkTappedAt_ >= 0 && t - drinkTappedAt_ > 3.5) drankOnce_ = true;
    if (panels(t, view)) return;
    if (startedAt_ < 0) return;
    if (t - startedAt_ > timeLimit_) {
        finish(Outcome::TimeOut, "the quest was still running after " + std::to_string(static_cast<int>(timeLimit_)) + " s");
        return;
    }
    if (t - lastProgressAt_ > idleLimit_) {
        finish(Outcome::NoTarget,
               "nothing the briefing asks for came within reach for " + std::to_string(static_cast<int>(idleLimit_)) + " s");
        return;
    }
    play(t, view);
}

void AutoplayBot::play(double t, const SceneView& view) {
    if (!view.birdShown) return;
    turnCamera(t, view);
    if (busy(t, view)) return;
    if (runErrand(t, view) || hunt(t, view) || visit(t, view) || (wants_.allies && greetAlly(t, view, true))) {
        searchingSince_ = -1;
        return;
    }
    search(t, view);
}

void AutoplayBot::drag(float value) {
    hold("Mouse1", true);
    if (value == drag_) return;
    drag_ = value;
    act_({{"axis", "Mouse X"}, {"value", value}});
}

void AutoplayBot::turnCamera(double t, const SceneView& view) {
    if (!cameraHeld_) {
        cameraHeld_ = true;
        act_({{"axis", "Mouse Y"}, {"value", 0}});
    }
    const float frameSeconds = static_cast<float>(std::max(0.0, t - lastCameraAt_));
    lastCameraAt_ = t;
    if (!view.cameraForward) {
        // Another camera shows: the orbit camera waits.
        lookedFrom_.reset();
        drag(0);
        return;
    }
    if (lookedFrom_ && searchingSince_ >= 0) lookedRound_ += std::abs(headingError(*lookedFrom_, *view.cameraForward));
    lookedFrom_ = view.cameraForward;
    if (searchingSince_ >= 0 && lookedRound_ < 360) {
        // Nothing known to go for: look round, as a player does.
        drag(kLookAroundDrag);
        return;
    }
    // Otherwise the view follows the bird, as the window's camera does.
    drag(OrbitFollow::drag(view.birdForward, *view.cameraForward, frameSeconds).value_or(0.0f));
}

void AutoplayBot::search(double t, const SceneView& view) {
    if (searchingSince_ < 0) {
        searchingSince_ = t;
        lookedRound_ = 0;
    }
    goal_ = "search";
    // A creature on the minimap is worth a look when the quest is after creatures.
    const bool afterCreatures = wants_.kill || wants_.carryPrey || wants_.eat || wants_.rivals;
    if (afterCreatures && !view.mapIcons.empty()) {
        const auto* icon = nearest(view, view.mapIcons);
        flyTo(t, view, icon->position + Vec3(0, 6, 0), Approach::Zone, 8.0f);
        return;
    }
    if (lookedRound_ < 360) {
        idle();
        return;
    }
    // Looked all round and found nothing: up to cruise height for a wider view and round again,
    // then out along rings round where the search began, looking as it goes.
    if (!searchStart_) searchStart_ = view.birdPosition, searchPointSince_ = t;
    if (!lookedFromAbove_) {
        const Vec3 above(searchStart_->x, kCruiseAltitude, searchStart_->z);
        if (std::abs(view.birdPosition.y - kCruiseAltitude) < 1.0f || t - searchPointSince_ > kSearchPointPatience) {
            lookedFromAbove_ = true;
            lookedRound_ = 0;
            searchPointSince_ = t;
            idle();
            return;
        }
        flyTo(t, view, above, Approach::Zone, 3.0f);
        return;
    }
    const int point = searchPoint_ % (kSearchPoints * static_cast<int>(std::size(kSearchRings)));
    const float ring = kSearchRings[point / kSearchPoints];
    const float angle = glm::two_pi<float>() * static_cast<float>(point % kSearchPoints) / kSearchPoints;
    const Vec3 to = *searchStart_ + Vec3(std::sin(angle) * ring, 0, std::cos(angle) * ring);
    if (flyTo(t, view, Vec3(to.x, kCruiseAltitude, to.z), Approach::Zone, 10.0f) || t - searchPointSince_ > kSearchPointPatience) {
        ++searchPoint_;
        searchPointSince_ = t;
        lookedRound_ = 0;
    }
}

bool AutoplayBot::busy(double t, const SceneView& view) {
    if (view.birdUp.y >= 0.5f || view.health <= 0) upright_ = t;
    if (t - upright_ > 5) {
        finish(Outcome::KnockedOver, "the bird was knocked onto its side and cannot right itself (it has no rotation lock)");
        return true;
    }
    if (t < specialUntil_) {
        idle();
        return true;
    }
    if (groundStrike_ && t - groundStrike_->at > kStrikeShows) {
        // A dive key held into a landing sits the bird down, which looks like standing; only
        // its strikes then do nothing: the creature ahead all along shows the same health bar.
        const SceneView::Thing* struck = thingWithId(view, groundStrike_->target);
        sitting_ = view.onGround() && struck && struck->onScreen && view.inFront == struck->id && struck->healthBar == groundStrike_->bar;
        groundStrike_.reset();
    }
    if (sitting_) {
        sitting_ = false;
        if (view.onGround()) {
            idle();
            tap("U", t, 1.0);
            return true;
        }
    }
    if (view.actionBar) {
        // Eating or drinking: stay put until it is done.
        idle();
        lastProgressAt_ = t;
        return true;
    }
    return false;
}

bool AutoplayBot::pursue(double t, const std::string& goal, const SceneView::Thing& thing) {
    if (thing.id != goalId_) {
        goal_ = goal;
        goalId_ = thing.id;
        goalSince_ = t;
    } else if (t - goalSince_ > kGoalPatience) {
        shunned_[thing.id] = t + 60;
        goal_.clear();
        goalId_.clear();
        goalSince_ = t;
        return false;
    }
    lastProgressAt_ = t;
    return true;
}

bool AutoplayBot::runErrand(double t, const SceneView& view) {
    // Carrying: deliver at the nearest drop point.
    if (view.shows(kDropBtn) || view.dropHint) {
        const auto* drop = nearest(view, view.dropPoints);
        if (drop && pursue(t, "drop " + drop->kind, *drop)) {
            if (view.dropHint)
                tap("F", t, 0.5);
            else
                flyTo(t, view, drop->position + Vec3(0, 4, 0), Approach::Zone, 2.0f);
            return true;
        }
    }
    // Bars running low.
    if (view.thirst < kLowBar || (wants_.drink && !drankOnce_)) {
        if (const auto* w = nearest(view, view.water); w && pursue(t, "drink " + w->kind, *w)) {
            eatOrDrink(t, view, *w, "D", kDrinkBtn);
            return true;
        }
    }
    if (view.hunger < kLowBar) {
        for (const auto& b : view.bodies)
            if (!b.fresh && pursue(t, "eat " + b.kind, b)) {
                eatOrDrink(t, view, b, "E", kEatBtn);
                return true;
            }
    }
    if (wants_.items && !view.items.empty()) {
        if (const auto* item = nearest(view, view.items); item && pursue(t, "pick " + item->kind, *item)) {
            if (view.shows(kPickBtn))
                tap("P", t, 0.5);
            else
                flyTo(t, view, item->position + Vec3(0, 1.5f, 0), Approach::Low, 1.0f);
            return true;
        }
    }
    // Allies first: each is greeted once, while a swarm of prey would keep the hunt going forever.
    return wants_.allies && greetAlly(t, view, false);
}

bool AutoplayBot::greetAlly(double t, const SceneView& view, bool beyondCount) {
    // As many as the briefing asks for come first; the others only once nothing else is left
    // (an ally that did not count).
    if (!beyondCount && wants_.alliesToGreet > 0 && visitedAllies_.size() >= wants_.alliesToGreet) return false;
    std::vector<SceneView::Thing> left;
    for (const auto& a : view.allies)
        if (!visitedAllies_.contains(a.id)) left.push_back(a);
    const auto* a = nearest(view, left);
    if (!a || !pursue(t, "ally " + a->kind, *a)) return false;
    if (flyTo(t, view, a->position + Vec3(0, 4, 0), Approach::Zone, 2.0f)) visitedAllies_.insert(a->id);
    return true;
}

bool AutoplayBot::hunt(double t, const SceneView& view) {
    // A fresh kill counts only once the screen shows it; eating it sooner loses the kill.
    std::vector<SceneView::Thing> ripe;
    for (const auto& b : view.bodies)
        if (!b.fresh) ripe.push_back(b);
    std::vector<SceneView::Thing> prey = view.creatures;
    prey.insert(prey.end(), view.insects.begin(), view.insects.end());
    // Meals asked for come before more hunting when a body lies no farther than the prey: a
    // warren keeps sending prey, and a hunt that never pauses never eats.
    if ((view.hunger < kLowBar || wants_.eat) && !ripe.empty()) {
        const auto* body = nearest(view, ripe);
        const auto* next = nearest(view, prey);
        const auto away = [&](const SceneView::Thing& thing) { return glm::length(flat(thing.position - view.birdPosition)); };
        const bool hunting = wants_.kill || wants_.carryPrey;
        const bool beforeHunting = view.hunger < kLowBar || !hunting || !next || away(*body) <= away(*next) + 10;
        if (beforeHunting && pursue(t, "eat " + body->kind, *body)) {
            eatOrDrink(t, view, *body, "E", kEatBtn);
            return true;
        }
    }
    // Meals come from kills when no body is left.
    if (!(wants_.kill || wants_.carryPrey || (wants_.eat && view.bodies.empty())) || prey.empty()) return false;
    const auto* p = nearest(view, prey);
    if (!p || !pursue(t, "hunt " + p->kind, *p)) return false;
    // Prey the strikes could not bring down in a while gets the special dive, while charges
    // last. Insects carry no target marker, so the dive cannot pick them.
    const bool insect = std::any_of(view.insects.begin(), view.insects.end(), [&](const SceneView::Thing& i) { return i.id == p->id; });
    // Prey in the air is struck level with it: a dive at it ends low, where the bird tips.
    const bool airborne = p->position.y > view.birdPosition.y - view.heightAboveGround + 1.0f;
    const bool stubborn = !insect && !airborne && t - goalSince_ > kStrikePatience && view.attackCharges.value_or(0) > 0;
    if (wants_.rivals && !insect)
        fightRival(t, view, *p);
    else if (fight_.isHunter(p->id) && !airborne)
        fight_.fight(t, view, *p);
    else if (wants_.carryPrey || stubborn)
        specialAttack(t, view, *p);
    else
        strike(t, view, *p);
    return true;
}

bool AutoplayBot::visit(double t, const SceneView& view) {
    if (wants_.seller && !view.sellers.empty()) {
        const SceneView::Thing* seller = nullptr;
        for (const auto& s : view.sellers)
            if (wants_.sellerName.empty() || s.kind.ends_with(wants_.sellerName)) seller = &s;
        if (seller && pursue(t, "seller " + seller->kind, *seller)) {
            if (!view.shows(kTalk)) {
                visitSeller(t, view, *seller);
                return true;
            }
            idle();
            if (t - lastTap_[kTalk] > 1.0) {
                lastTap_[kTalk] = t;
                click(kTalk);
            }
            return true;
        }
    }
    if (wants_.nest) {
        if (const auto* n = nearest(view, view.nests); n && pursue(t, "nest " + n->kind, *n)) {
            flyTo(t, view, n->position, Approach::Land, 2.0f);
            return true;
        }
    }
    return false;
}

bool AutoplayBot::flyTo(double t, const SceneView& view, Vec3 target, Approach how, float reach) {
    const Vec3 to = target - view.birdPosition;
    const float distance = glm::length(flat(to));
    const float error = headingError(view.birdForward, to);
    const float lateral = distance * std::abs(std::sin(glm::radians(error)));
    if (view.onGround()) {
        hold("U", false);
        hold("N", false);
        axis("Horizontal", 0);
        if (how == Approach::Land && distance <= reach) {
            axis("Vertical", 0);
            return true;
        }
        if (how == Approach::Land && distance < reach + 4 && std::abs(error) < 10 && lateral < 0.4f) {
            // Close and straight ahead: walk up to it.
            axis("Vertical", 0.5f);
            return false;
        }
        axis("Vertical", 0);
        takeOff(t);
        return false;
    }
    if (view.changingOver()) return false;

    // Without a forward stick the bird slows to a hover, where it turns on the spot: it stalls to
    // turn, and holds a speed that shrinks as the target nears.
    axis("Horizontal", std::clamp(error / 20.0f, -1.0f, 1.0f));
    const bool facing = std::abs(error) < 25;
    const float ground = view.birdPosition.y - view.heightAboveGround;
    float altitude = target.y;
    if (distance > 40)
        altitude = std::max(kCruiseAltitude, target.y + 6);
    else if (distance > 12)
        altitude = std::max(target.y, ground) + 3;
    else if (how == Approach::Land)
        altitude = std::max(target.y, ground) + 1.5f;
    else if (how == Approach::Face)
        altitude = target.y;

    if (how == Approach::Face) {
        altitude = target.y;
        const bool slow = speed_ < std::max(0.5f, (distance - reach) * 0.6f);
        axis("Vertical", facing && distance > reach && slow ? 0.6f : 0.0f);
    } else if (how == Approach::Land && distance < 1.2f) {
        // Right over it: go on past and come round, so as to land beside it rather than on it.
        axis("Vertical", 0.6f);
    } else if (how == Approach::Land && distance < reach + 2.5f) {
        // Beside the spot: stop, face it squarely, and drop straight down.
        axis("Vertical", 0);
        if (speed_ < 0.6f && lateral < 0.12f) altitude = ground - 5;
    } else if (how == Approach::Land && distance < 8) {
        const bool slow = speed_ < std::max(1.0f, (distance - reach) * 0.6f);
        axis("Vertical", facing && slow ? 0.6f : 0.0f);
    } else {
        const float wanted = std::clamp(distance * 0.4f, 1.0f, 6.0f);
        axis("Vertical", facing && speed_ < wanted ? 1.0f : 0.0f);
    }
    // Pushing forward without moving: a hillside is in the way, so climb over it.
    if (axes_["Vertical"] < 0.5f || speed_ > 0.3f) unblockedAt_ = t;
    if (t - unblockedAt_ > 1.0) altitude = view.birdPosition.y + 6;
    if (view.overThing) {
        // Never settle on a creature or a body: it tips the bird over. Move on first.
        altitude = std::max(altitude, view.birdPosition.y);
        axis("Vertical", 1);
    }
    const float climb = altitude - view.birdPosition.y;
    // Level with a small creature in the air the beak's reach is a hand's breadth high.
    const float band = how == Approach::Face && distance < 8 ? 0.1f : 0.3f;
    hold("U", climb > band);
    hold("N", climb < -band);
    if (how == Approach::Land) return false;
    return distance <= reach && std::abs(to.y) < 3;
}

void AutoplayBot::takeOff(double t) {
    // A take-off right after touching down is lost in the landing; the bird settles first.
    if (t - groundSince_ < 1.0) return;
    tap("Jump", t, 2.0);
}

void AutoplayBot::strike(double t, const SceneView& view, const SceneView::Thing& prey) {
    if (view.inFront == prey.id) {
        idle();
        tap("Fire1", t, 0.5);
        return;
    }
    const Vec3 to = prey.position - view.birdPosition;
    const float distance = glm::length(flat(to));
    const float ground = view.birdPosition.y - view.heightAboveGround;
    if (prey.position.y > ground + 1.0f) {
        // Prey in the air: hover level with it and turn to it.
        flyTo(t, view, prey.position + Vec3(0, 0.25f, 0), Approach::Face, 2.5f);
        return;
    }
    if (view.onGround() && distance < 6) {
        const float error = headingError(view.birdForward, to);
        if (std::abs(error) < 35) {
            // Nearly ahead: a hunter walks into the beak by itself, grazing prey soon moves in
            // front; wait a little for it.
            idle();
            if (t - groundSince_ < 4) return;
        }
        // Beside it but not facing it: the bird cannot turn on foot, so up again.
        axis("Vertical", 0);
        takeOff(t);
        return;
    }
    // Prey that has kept moving off while the bird landed beside it: land where it is going,
    // so that it walks into the beak.
    const Vec3 velocity = preyVelocity(t, prey);
    const bool aimAhead = t - goalSince_ > kAimAheadAfter && glm::dot(velocity, flat(to)) > 0;
    flyTo(t, view, prey.position + (aimAhead ? velocity * kPreyLead : Vec3(0)), Approach::Land, 2.0f);
}

Vec3 AutoplayBot::preyVelocity(double t, const SceneView::Thing& prey) {
    Vec3 velocity(0);
    if (preySeen_ && preySeen_->id == prey.id && t > preySeenAt_ && prey.onScreen)
        velocity = flat(prey.position - preySeen_->position) / static_cast<float>(t - preySeenAt_);
    if (prey.onScreen || !preySeen_ || preySeen_->id != prey.id) {
        preySeen_ = prey;
        preySeenAt_ = t;
    }
    return glm::length(velocity) < kFastestPrey ? velocity : Vec3(0);
}

void AutoplayBot::fightRival(double t, const SceneView& view, const SceneView::Thing& rival) {
    const bool specialReady = view.shows(kAttackBtn) && view.attackCharges.value_or(0) > 0;
    const AirFight::Moves m = airFight_.next(view, rival, speed_, view.onGround() ? t - groundSince_ : 0.0, specialReady);
    if (armedAt_ >= 0 || m.special) {
        specialAttack(t, view, rival);
        return;
    }
    if (m.travel) {
        flyTo(t, view, m.approach, Approach::Zone, 1.0f);
        return;
    }
    axis("Vertical", m.forward);
    axis("Horizontal", m.turn);
    hold("U", m.climb > 0);
    hold("N", m.climb < 0);
    if (m.strike) tap("Fire1", t, 0.3);
    if (m.takeOff) takeOff(t);
}

void AutoplayBot::specialAttack(double t, const SceneView& view, const SceneView::Thing& prey) {
    const float distance = glm::length(flat(prey.position - view.birdPosition));
    const bool airborne = view.flying() && !view.takingOff();
    if (armedAt_ >= 0) {
        if (t - armedAt_ > 0.2 && prey.onScreen) {
            act_({{"touch", {prey.screen.x, prey.screen.y}}});
            ++tally_.specialAttacks;
            armedAt_ = -1;
            specialUntil_ = t + 8;
            return;
        }
        if (t - armedAt_ > 3) {
            // The prey left the screen: put the selection away and come round again.
            if (view.shows(kAttackBtn)) click(kAttackBtn);
            armedAt_ = -1;
        }
        return;
    }
    if (airborne && distance > 4 && distance < 15 && prey.onScreen && view.shows(kAttackBtn)) {
        idle();
        click(kAttackBtn);
        armedAt_ = t;
        return;
    }
    if (distance >= 8) closeSince_ = t;
    if (airborne && distance < 8) {
        // Too close to see it: fly on straight to come round again; prey that keeps up (a
        // creature chasing the bird) is waited for, turning to it, but not for ever: prey that
        // only stands there below the screen's edge never comes into sight.
        const double close = t - closeSince_;
        const bool chased = close > 4 && close < 10 && distance > 3;
        axis("Horizontal",
             chased ? std::clamp(headingError(view.birdForward, prey.position - view.birdPosition) / 20.0f, -1.0f, 1.0f) : 0.0f);
        axis("Vertical", chased ? 0.0f : 1.0f);
        if (axes_["Vertical"] < 0.5f || speed_ > 0.3f) unblockedAt_ = t;
        const float climb = (t - unblockedAt_ > 1.0 ? view.birdPosition.y + 6 : prey.position.y + 5) - view.birdPosition.y;
        hold("U", climb > 0.3f);
        hold("N", climb < -0.3f);
        return;
    }
    flyTo(t, view, prey.position + Vec3(0, 5, 0), Approach::Zone, 0.5f);
}

void AutoplayBot::eatOrDrink(double t, const SceneView& view, const SceneView::Thing& food, const char* key, const char* button) {
    if (view.shows(button)) {
        idle();
        if (lastTap_.find(key) == lastTap_.end() || t - lastTap_[key] > 1.0) {
            tap(key, t, 1.0);
            if (std::string_view(key) == "D" && drinkTappedAt_ < 0) drinkTappedAt_ = t;
        }
        return;
    }
    flyTo(t, view, food.position, Approach::Land, 2.0f);
}

void AutoplayBot::visitSeller(double t, const SceneView& view, const SceneView::Thing& seller) {
    const Vec3 from = flat(view.birdPosition - seller.position);
    const float distance = glm::length(from);
    if (sellerAway_) {
        // Out of the stall's zone first, then back in on foot.
        if (view.onGround() && distance > 8)
            sellerAway_.reset();
        else {
            flyTo(t, view, *sellerAway_, Approach::Land, 1.5f);
            return;
        }
    }
    if (view.onGround() && distance < 4) {
        // Standing at the stall with no Talk button: the bird came into its zone in the air, and
        // the trader only greets a bird that walks in. Leave the zone and come back on foot.
        idle();
        if (t - groundSince_ > 2) {
            const Vec3 out = distance > 0.5f ? from / distance : -view.birdForward;
            sellerAway_ = seller.position + out * 11.0f;
        }
        return;
    }
    if (view.onGround() && distance < 9 && std::abs(headingError(view.birdForward, -from)) < 10) {
        // Landed short of the stall and facing it: walk in.
        hold("N", false);
        hold("U", false);
        axis("Horizontal", 0);
        axis("Vertical", 0.5f);
        return;
    }
    if (view.onGround() && distance < 9) {
        // Short of the stall but facing away (a fight ended here): the bird cannot turn on foot.
        idle();
        takeOff(t);
        return;
    }
    if (view.onGround() || distance >= 9) nearSellerSince_ = t;
    if (t - nearSellerSince_ > 3 && !view.overThing && !view.takingOff()) {
        // Hovering short of the stall without settling: drop where it is and walk the rest.
        idle();
        hold("N", true);
        return;
    }
    flyTo(t, view, seller.position, Approach::Land, 5.5f);
}

}  // namespace talon

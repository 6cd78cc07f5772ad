#include "bot/Sight.h"

#include "bot/Heading.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/MinimapItem.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace talon {
namespace {

/// How far ahead of the beak a strike reaches, metres.
constexpr float kStrikeReach = 3.9f;
/// Metres a thing seen in one frame may lie from where it was seen in the one before, and
/// metres a second more while it was out of sight (faster than anything in the level runs).
constexpr float kSameThing = 1.0f;
constexpr float kFastest = 10.0f;
/// Farthest a thing out of sight is looked for from where it was last seen, metres.
constexpr float kFarthestMatch = 30.0f;
/// A body that appears within this of where a creature of its kind was just seen is that
/// creature, lying down: metres, and seconds since the creature was seen.
constexpr float kFellHere = 2.5f;
constexpr double kJustSeen = 1.5;
/// Height above the middle of a thing with nothing drawn of its own (a drinking spot on the
/// shore) at which it is looked for, metres.
constexpr float kZoneMiddle = 0.5f;
/// The "Take off" button, shown while the bird stands on the ground.
constexpr const char* kTakeOffButton = "Canvas/GameBtns/Flight/TakeOffBtn";
/// A bird is taking off while it keeps rising (metres per second) after it left the ground, no
/// higher than this over where it stood; the first moments after leaving count as rising.
constexpr float kRising = 1.0f;
constexpr float kTakeOffHeight = 8.0f;
constexpr double kRiseStarts = 0.3;
/// Seconds a bird that touched down after a flight is given to fold its wings before it acts.
constexpr double kSettling = 0.85;
/// With the HUD hidden, a bird this close above the drawn ground and this still stands on it.
constexpr float kStandingHeight = 0.6f;
constexpr float kStill = 0.5f;

float fillOf(const Engine& engine, std::string_view path) {
    for (const char* suffix : {"/Fill", ""}) {
        SceneObject* o = engine.findPath(std::string(path) + suffix);
        if (!o) continue;
        if (const auto* image = o->getComponent<UiImage>()) return image->fillAmount();
    }
    return 1;
}

/// The fill of the health bar a creature shows over it, if it shows one.
std::optional<float> healthBarOf(const SceneObject& o) {
    const SceneObject* bar = o.findChild("HealthBar");
    if (!bar || !bar->activeInHierarchy()) return std::nullopt;
    const SceneObject* fill = bar->findChild("Fill");
    const auto* image = fill ? fill->getComponent<UiImage>() : nullptr;
    if (!image) return std::nullopt;
    return image->fillAmount();
}

std::string shownText(const Engine& engine, std::string_view path) {
    SceneObject* o = engine.findPath(std::string(path));
    if (!o || !o->activeInHierarchy()) return {};
    const auto* text = o->getComponent<Text>();
    return text ? text->text : std::string();
}

/// What a thing looks like, from its name: "Hare(Clone)" and "Carcass2" are a "Hare" and a
/// "Carcass".
std::string kindOf(const std::string& name) {
    std::string kind = name.substr(0, name.find('('));
    while (!kind.empty() && (std::isdigit(static_cast<unsigned char>(kind.back())) || kind.back() == ' ' || kind.back() == '_'))
        kind.pop_back();
    return kind;
}

struct Drawn {
    Vec3 middle{0};
    Vec3 half{0};
    float size = 0;
};

/// What is drawn of `o` and its children: the middle and half extents of its body (the largest
/// of its shapes, where a player touches it; a marker over it is not), and the largest extent
/// of everything drawn.
std::optional<Drawn> drawnOf(const SceneObject& o) {
    Vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    std::optional<Drawn> body;
    float bodyVolume = -1;
    for (const MeshRenderer* r : o.getComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const SceneObject& shape = r->object();
        const glm::mat3 turn = glm::mat3_cast(shape.rotation());
        const Vec3 half = shape.lossyScale() * 0.5f;
        Vec3 reach(0);
        for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * half[axis];
        low = glm::min(low, shape.position() - reach);
        high = glm::max(high, shape.position() + reach);
        const float volume = reach.x * reach.y * reach.z;
        if (volume > bodyVolume) bodyVolume = volume, body = Drawn{shape.position(), reach, 0};
    }
    if (!body) return std::nullopt;
    const Vec3 extent = high - low;
    body->size = std::max({extent.x, extent.y, extent.z});
    return body;
}

}  // namespace

float Sight::visibleDistance(const Camera& camera, float size) {
    const float pixelsPerRadian = static_cast<float>(Screen::height()) / (2 * std::tan(glm::radians(camera.fieldOfView) / 2));
    return std::min(fog::reach(kFogHides), size * pixelsPerRadian / kFewestPixels);
}

bool Sight::sees(const Camera& camera, const DrawnGround& ground, Vec3 centre, float size) {
    const Vec3 s = camera.WorldToScreenPoint(centre);
    if (s.z <= camera.nearClip || s.x < 0 || s.y < 0 || s.x > static_cast<float>(Screen::width()) ||
        s.y > static_cast<float>(Screen::height()))
        return false;
    const Vec3 eye = camera.object().position();
    if (glm::length(centre - eye) > visibleDistance(camera, size)) return false;
    return ground.clearSight(eye, centre);
}

std::vector<SceneView::Thing>& Sight::listOf(SceneView& view, List list) const {
    switch (list) {
        case Creatures: return view.creatures;
        case Insects: return view.insects;
        case Bodies: return view.bodies;
        case Items: return view.items;
        case DropPoints: return view.dropPoints;
        case Allies: return view.allies;
        case Water: return view.water;
        case Sellers: return view.sellers;
        case Nests: return view.nests;
        case kLists: break;
    }
    return view.nests;
}

void Sight::track(List list, std::vector<Glimpse>& seen, double t) {
    std::vector<Known>& known = known_[list];
    for (Glimpse& g : seen) {
        Known* best = nullptr;
        float bestDistance = 0;
        for (Known& k : known) {
            if (k.seenNow || k.thing.kind != g.thing.kind) continue;
            const float d = glm::length(k.thing.position - g.thing.position);
            const float gate = std::min(kFarthestMatch, kSameThing + kFastest * static_cast<float>(t - k.seenAt));
            if (d <= gate && (!best || d < bestDistance)) best = &k, bestDistance = d;
        }
        if (best) {
            g.thing.id = best->thing.id;
            g.thing.fresh = best->thing.fresh;
            best->thing = g.thing;
            best->middle = g.middle;
            best->half = g.half;
            best->seenAt = t;
            best->seenNow = true;
            continue;
        }
        g.thing.id = g.thing.kind + "#" + std::to_string(++nextId_);
        Known fresh{g.thing, g.middle, g.half, t, true};
        if (list == Bodies) {
            // A creature that lies down where it was just seen: its kill shows later.
            for (List alive : {Creatures, Insects}) {
                auto fell = std::find_if(known_[alive].begin(), known_[alive].end(), [&](const Known& k) {
                    return !k.seenNow && k.thing.kind == g.thing.kind && t - k.seenAt <= kJustSeen &&
                        glm::length(flat(k.thing.position - g.thing.position)) <= kFellHere;
                });
                if (fell == known_[alive].end()) continue;
                known_[alive].erase(fell);
                fresh.thing.fresh = true;
                fresh.fellAs = ++falls_;
                break;
            }
        }
        known.push_back(std::move(fresh));
    }
}

void Sight::readMap(const Engine& engine, SceneView& view, double t) {
    const Minimap* map = nullptr;
    engine.forEachObject([&](SceneObject& o) {
        if (map || !o.activeInHierarchy()) return;
        if (const auto* m = o.getComponent<Minimap>(); m && m->isActiveAndEnabled()) map = m;
    });
    if (!map || !view.birdShown || map->scale <= 0) return;
    // The icons show inside the round picture on the map's object, around the bird.
    const UiImage* picture = map->object().getComponent<UiImage>();
    if (!picture || !picture->isShown()) return;
    const ScreenRect& area = picture->rect;
    const Vec2 centre(area.x + area.width / 2, area.y + area.height / 2);
    const float radius = std::min(area.width, area.height) / 2;
    int icons = 0;
    for (const Ref<MinimapItem>& item : map->items()) {
        const UiElement* icon = item ? item->icon.get() : nullptr;
        if (!icon || !item->isActiveAndEnabled() || !icon->isActiveAndEnabled()) continue;
        const ScreenRect& r = icon->rect;
        const Vec2 at(r.x + r.width / 2, r.y + r.height / 2);
        if (glm::distance(at, centre) > radius - std::max(r.width, r.height) / 2) continue;
        const Vec2 offset = (at - map->centre) / map->scale;
        const float x = view.birdPosition.x + offset.x, z = view.birdPosition.z + offset.y;
        const float ground = ground_.height(x, z);
        Vec3 where(x, ground == std::numeric_limits<float>::lowest() ? view.birdPosition.y : ground, z);
        // The icon of a creature already known moves it to where the map shows it.
        Known* best = nullptr;
        float bestDistance = 0;
        for (List list : {Creatures, Insects})
            for (Known& k : known_[list]) {
                const float d = glm::length(flat(k.thing.position - where));
                const float gate = std::min(kFarthestMatch, 2 * kSameThing + kFastest * static_cast<float>(t - k.seenAt));
                if (!k.onMap && d <= gate && (!best || d < bestDistance)) best = &k, bestDistance = d;
            }
        if (best) {
            best->onMap = true;
            if (!best->seenNow) {
                // Off screen: at the icon, as high above the ground as it was when last seen.
                const float before = ground_.height(best->thing.position.x, best->thing.position.z);
                if (before != std::numeric_limits<float>::lowest()) where.y += best->thing.position.y - before;
                best->thing.position = where;
                best->seenAt = t;
            }
            continue;
        }
        view.mapIcons.push_back({"", "icon#" + std::to_string(++icons), where, {0, 0}, false});
    }
}

void Sight::forget(const Camera* camera) {
    if (!camera) return;
    for (auto& known : known_)
        std::erase_if(known, [&](const Known& k) {
            return !k.seenNow && !k.onMap && sees(*camera, ground_, k.thing.position + k.middle, k.thing.size);
        });
}

void Sight::confirmKills(std::optional<int> coins) {
    if (coins && lastCoins_ && *coins > *lastCoins_) {
        Known* oldest = nullptr;
        for (Known& k : known_[Bodies])
            if (k.thing.fresh && (!oldest || k.fellAs < oldest->fellAs)) oldest = &k;
        if (oldest) oldest->thing.fresh = false;
    }
    if (coins) lastCoins_ = coins;
}

void Sight::describeBird(SceneView& view, Vec3 beak) const {
    if (!view.birdShown) return;
    // The creature or insect whose drawn body lies straight ahead of the beak within reach.
    float nearest = kStrikeReach;
    for (const List list : {Creatures, Insects})
        for (const Known& k : known_[list]) {
            const Vec3 low = k.thing.position + k.middle - k.half - view.birdPosition;
            const Vec3 high = k.thing.position + k.middle + k.half - view.birdPosition;
            float enter = 0, leave = nearest;
            for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
                if (std::abs(beak[axis]) < 1e-6f) {
                    if (low[axis] > 0 || high[axis] < 0) enter = leave + 1;
                    continue;
                }
                float t0 = low[axis] / beak[axis], t1 = high[axis] / beak[axis];
                if (t0 > t1) std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
            }
            if (enter <= leave) nearest = enter, view.inFront = k.thing.id;
        }
    const float ground = ground_.height(view.birdPosition.x, view.birdPosition.z);
    view.heightAboveGround = ground == std::numeric_limits<float>::lowest() ? 200.0f : std::min(200.0f, view.birdPosition.y - ground);
    for (List list : {Bodies, Insects, Items})
        for (const Known& k : known_[list]) {
            const float below = view.birdPosition.y - k.thing.position.y;
            if (glm::length(flat(k.thing.position - view.birdPosition)) < std::max(0.5f, k.thing.size / 2) && below > -0.5f && below < 3.5f)
                view.overThing = true;
        }
}

void Sight::readPose(SceneView& view, bool hudShown, double t) {
    const float y = view.birdPosition.y;
    const float rise = lastBirdY_ && t > lastLookAt_ ? (y - *lastBirdY_) / static_cast<float>(t - lastLookAt_) : 0.0f;
    lastBirdY_ = y;
    lastLookAt_ = t;
    const bool grounded = hudShown ? view.shows(kTakeOffButton) : view.heightAboveGround < kStandingHeight && std::abs(rise) < kStill;
    if (grounded) {
        if (leftGroundAt_) touchedDownAt_ = t;
        leftGroundAt_.reset();
        view.pose = touchedDownAt_ && t - *touchedDownAt_ < kSettling ? SceneView::Pose::Landing : SceneView::Pose::OnGround;
        return;
    }
    if (!leftGroundAt_) {
        leftGroundAt_ = y;
        leftGroundSince_ = t;
        rising_ = true;
    }
    if (t - leftGroundSince_ > kRiseStarts && rise < kRising) rising_ = false;
    if (y - *leftGroundAt_ > kTakeOffHeight) rising_ = false;
    view.pose = rising_ ? SceneView::Pose::TakingOff : SceneView::Pose::Flying;
}

SceneView Sight::look(const Engine& engine, double t) {
    SceneView view;
    if (ground_.empty()) ground_ = DrawnGround::read(engine);
    const Camera* camera = Camera::showing();
    std::array<std::vector<Glimpse>, kLists> seen;
    auto glimpse = [&](List list, const SceneObject& o) {
        if (!camera) return;
        std::optional<Drawn> drawn = drawnOf(o);
        if (!drawn) {
            // Nothing drawn of its own (a drinking spot): seen as part of what its parent draws.
            const std::optional<Drawn> around = o.parent() ? drawnOf(*o.parent()) : std::nullopt;
            if (!around) return;
            drawn = Drawn{o.position() + Vec3(0, kZoneMiddle, 0), Vec3(kZoneMiddle), around->size};
        }
        if (!sees(*camera, ground_, drawn->middle, drawn->size)) return;
        const Vec3 s = camera->WorldToScreenPoint(drawn->middle);
        SceneView::Thing thing{kindOf(o.name()), "", o.position(), {s.x, s.y}, true, drawn->size, false, healthBarOf(o)};
        seen[list].push_back({std::move(thing), drawn->middle - o.position(), drawn->half});
    };
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* s = o.getComponent<Selectable>(); s && s->acceptsClick()) view.buttons.push_back(o.path());
        if (const auto* text = o.getComponent<Text>(); text && !text->text.empty()) view.labels[o.path()] = text->text;
        const std::string& tag = o.tag();
        if (tag == "Respawn")
            glimpse(Creatures, o);
        else if (tag == "insect")
            glimpse(Insects, o);
        else if (tag == "Dead")
            glimpse(Bodies, o);
        else if (tag == "Pickable") {
            // A delivered item keeps its tag but loses its marker.
            const SceneObject* marker = o.findChild("Marker");
            if (marker && marker->activeSelf()) glimpse(Items, o);
        } else if (tag == "DropPoint")
            glimpse(DropPoints, o);
        else if (tag == "Ally")
            glimpse(Allies, o);
        else if (tag == "Drink")
            glimpse(Water, o);
        else if (o.parent() && o.parent()->name() == "Sellers")
            glimpse(Sellers, o);
        else if (o.parent() && o.parent()->name() == "Nests")
            glimpse(Nests, o);
    });
    for (auto& known : known_)
        for (Known& k : known) k.seenNow = k.onMap = false;
    // The living first, so that a body lying where one of them was is known as its fall.
    for (int list = 0; list < kLists; ++list) track(static_cast<List>(list), seen[list], t);

    Vec3 beak(0, 0, 1);
    if (SceneObject* bird = engine.findPath("Bird"); bird && bird->activeInHierarchy()) {
        view.birdShown = true;
        view.birdPosition = bird->position();
        view.birdUp = bird->up();
        beak = bird->forward();
        Vec3 f = flat(beak);
        if (glm::length(f) > 1e-4f) view.birdForward = glm::normalize(f);
    }
    view.closeUp = camera && camera != Camera::main();
    if (const Camera* orbit = Camera::main(); orbit && orbit == camera) {
        const Vec3 f = flat(orbit->object().forward());
        if (glm::length(f) > 1e-4f) view.cameraForward = glm::normalize(f);
    }
    if (SceneObject* hint = engine.findPath("Canvas/GameBtns/Actions/DropBtn/Hint")) view.dropHint = hint->activeInHierarchy();
    if (SceneObject* bar = engine.findPath("Canvas/ActionBar/Fill")) view.actionBar = bar->activeInHierarchy();
    view.hunger = fillOf(engine, "Canvas/Status/Hunger");
    view.thirst = fillOf(engine, "Canvas/Status/Thirst");
    view.health = fillOf(engine, "Canvas/Status/Health");
    view.briefing = shownText(engine, "Canvas/InstructionPanel/Briefing");
    if (view.briefing.empty()) view.briefing = shownText(engine, "Canvas/QuestTray/Objective");
    view.coins = view.numberOn("Canvas/GameBtns/Coins");
    view.attackCharges = view.numberOn("Canvas/GameBtns/AttackBtn/Count");

    readMap(engine, view, t);
    forget(camera);
    confirmKills(view.coins);
    for (int list = 0; list < kLists; ++list)
        for (Known& k : known_[list]) {
            if (!k.seenNow) k.thing.onScreen = false;
            listOf(view, static_cast<List>(list)).push_back(k.thing);
        }
    describeBird(view, beak);
    const SceneObject* hud = engine.findPath("Canvas/GameBtns/Flight");
    readPose(view, hud && hud->activeInHierarchy(), t);
    return view;
}

}  // namespace talon

#include "bot/SceneView.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <charconv>
#include <glm/geometric.hpp>

namespace talon {
namespace {

float fillOf(const Engine& engine, std::string_view path) {
    for (const char* suffix : {"/Fill", ""}) {
        SceneObject* o = engine.findPath(std::string(path) + suffix);
        if (!o) continue;
        if (const auto* image = o->getComponent<UiImage>()) return image->fillAmount();
    }
    return 1;
}

std::string shownText(const Engine& engine, std::string_view path) {
    SceneObject* o = engine.findPath(std::string(path));
    if (!o || !o->activeInHierarchy()) return {};
    const auto* text = o->getComponent<Text>();
    return text ? text->text : std::string();
}

/// How far ahead of the beak a strike reaches, metres.
constexpr float kStrikeReach = 3.9f;

/// The first whole number in a label ("Coins: 1250" -> 1250).
std::optional<int> numberIn(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin < '0' || *begin > '9') && *begin != '-') ++begin;
    int value = 0;
    if (std::from_chars(begin, end, value).ec != std::errc()) return std::nullopt;
    return value;
}

const std::vector<std::string_view> kFlyingClips{"Fly",     "Dive", "Climb", "Hover",      "HoverOnce",   "AirAttack",
                                                 "TakeOff", "Pick", "Carry", "AttackDive", "AttackStrike"};

}  // namespace

SceneView SceneView::read(const Engine& engine) {
    SceneView view;
    const Camera* camera = Camera::main();
    auto thing = [&](const SceneObject& o) {
        Thing t{o.path(), idOf(o), o.position(), {0, 0}, false};
        if (camera) {
            // A player touches the body, not the feet: the middle of its collider.
            const Collider* body = o.getComponent<Collider>();
            const Vec3 s = camera->WorldToScreenPoint(body ? o.transformPoint(body->center()) : o.position());
            t.screen = {s.x, s.y};
            t.onScreen = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(Screen::width()) &&
                s.y <= static_cast<float>(Screen::height());
        }
        return t;
    };
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* s = o.getComponent<Selectable>(); s && s->acceptsClick()) view.buttons.push_back(o.path());
        if (const auto* text = o.getComponent<Text>(); text && !text->text.empty()) view.labels[o.path()] = text->text;
        const std::string& tag = o.tag();
        if (tag == "Respawn")
            view.creatures.push_back(thing(o));
        else if (tag == "insect")
            view.insects.push_back(thing(o));
        else if (tag == "Dead")
            view.bodies.push_back(thing(o));
        else if (tag == "Pickable") {
            // A delivered item keeps its tag but loses its marker.
            const SceneObject* marker = o.findChild("Marker");
            if (marker && marker->activeSelf()) view.items.push_back(thing(o));
        } else if (tag == "DropPoint")
            view.dropPoints.push_back(thing(o));
        else if (tag == "Ally")
            view.allies.push_back(thing(o));
        else if (tag == "Drink")
            view.water.push_back(thing(o));
        else if (o.parent() && o.parent()->name() == "Sellers")
            view.sellers.push_back(thing(o));
        else if (o.parent() && o.parent()->name() == "Nests")
            view.nests.push_back(thing(o));
    });

    if (SceneObject* bird = engine.findPath("Bird"); bird && bird->activeInHierarchy()) {
        view.birdShown = true;
        view.birdPosition = bird->position();
        view.birdUp = bird->up();
        Vec3 f = bird->forward();
        f.y = 0;
        if (glm::length(f) > 1e-4f) view.birdForward = glm::normalize(f);
        RaycastHit hit;
        view.heightAboveGround = 200.0f;
        if (Physics::Raycast(view.birdPosition + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), hit, 200.0f) && hit.collider) {
            view.heightAboveGround = hit.distance - 0.5f;
            const std::string& below = hit.object().tag();
            view.overThing = hit.distance < 3.5f && (below == "Respawn" || below == "Dead" || below == "insect" || below == "Pickable");
        }
        if (const auto* animator = bird->getComponent<Animator>()) view.birdClip = animator->currentClipName(0);
        if (Physics::Raycast(view.birdPosition, bird->forward(), hit, kStrikeReach) && hit.collider) view.inFront = idOf(hit.object());
    }
    if (SceneObject* hint = engine.findPath("Canvas/GameBtns/Actions/DropBtn/Hint")) view.dropHint = hint->activeInHierarchy();
    view.hunger = fillOf(engine, "Canvas/Status/Hunger");
    view.thirst = fillOf(engine, "Canvas/Status/Thirst");
    view.health = fillOf(engine, "Canvas/Status/Health");
    view.briefing = shownText(engine, "Canvas/InstructionPanel/Briefing");
    if (view.briefing.empty()) view.briefing = shownText(engine, "Canvas/QuestTray/Objective");
    view.coins = numberIn(shownText(engine, "Canvas/GameBtns/Coins"));
    view.attackCharges = numberIn(shownText(engine, "Canvas/GameBtns/AttackBtn/Count"));
    return view;
}

std::string SceneView::idOf(const SceneObject& object) {
    return object.path() + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&object));
}

bool SceneView::shows(std::string_view buttonPath) const { return std::find(buttons.begin(), buttons.end(), buttonPath) != buttons.end(); }

std::optional<int> SceneView::numberOn(const std::string& path) const {
    const auto it = labels.find(path);
    return it == labels.end() ? std::nullopt : numberIn(it->second);
}

bool SceneView::flying() const { return std::find(kFlyingClips.begin(), kFlyingClips.end(), birdClip) != kFlyingClips.end(); }

bool SceneView::onGround() const { return !flying() && birdClip != "Land" && birdClip != "Die"; }

}  // namespace talon

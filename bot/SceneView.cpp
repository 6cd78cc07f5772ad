#include "bot/SceneView.h"

#include <algorithm>

namespace talon {
namespace {

const std::vector<std::string_view> kFlyingClips{"Fly",     "Dive", "Climb", "Hover",      "HoverOnce",   "AirAttack",
                                                 "TakeOff", "Pick", "Carry", "AttackDive", "AttackStrike"};

}  // namespace

bool SceneView::shows(std::string_view buttonPath) const { return std::find(buttons.begin(), buttons.end(), buttonPath) != buttons.end(); }

bool SceneView::flying() const { return std::find(kFlyingClips.begin(), kFlyingClips.end(), birdClip) != kFlyingClips.end(); }

bool SceneView::onGround() const { return !flying() && birdClip != "Land" && health > 0; }

}  // namespace talon

/*
 * Answers questions about one captured frame from its button list, label texts and pose, changing
 * nothing.
 */
#include "bot/SceneView.h"

#include <algorithm>
#include <charconv>

namespace talon {
namespace {

/// The first whole number in a label ("Coins: 1250" -> 1250).
std::optional<int> numberIn(const std::string& text) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin < '0' || *begin > '9') && *begin != '-') ++begin;
    int value = 0;
    // A dash is taken as a minus sign, so "Pack - 300" stops at the dash and gives nothing, as
    // does a number too large for an int.
    if (std::from_chars(begin, end, value).ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

bool SceneView::shows(std::string_view buttonPath) const { return std::find(buttons.begin(), buttons.end(), buttonPath) != buttons.end(); }

std::optional<int> SceneView::numberOn(const std::string& path) const {
    const auto it = labels.find(path);
    return it == labels.end() ? std::nullopt : numberIn(it->second);
}

bool SceneView::flying() const { return pose == Pose::TakingOff || pose == Pose::Flying; }

bool SceneView::takingOff() const { return pose == Pose::TakingOff; }

bool SceneView::changingOver() const { return pose == Pose::TakingOff || pose == Pose::Landing; }

// Landing is a pose of its own, so a bird still settling does not count, nor does one with no
// health left.
bool SceneView::onGround() const { return pose == Pose::OnGround && health > 0; }

}  // namespace talon

#pragma once

namespace talon {

class Content;

/// Registers the animation component types: Animator and Animation.
void registerAnimLibrary();
/// Registers how animator controllers ("animator", `anim/NAME.json`) are read.
void registerAnimAssets(Content& content);

}  // namespace talon

#pragma once

namespace talon {

/// Registers the UI component types: UiElement, Selectable (bases), Canvas, Image, Text, Button,
/// Toggle, Slider, VirtualKeyButton. Safe to call again.
void registerUiLibrary();

}  // namespace talon

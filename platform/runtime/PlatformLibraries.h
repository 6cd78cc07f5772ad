#pragma once

namespace talon {

class Content;

/// Registers the component types of every platform folder (physics, animation, audio, render,
/// UI, input, packages).
void registerPlatformLibraries();
/// Registers how the content folder's assets (pictures, sounds, animator controllers) are read.
void registerPlatformAssets(Content& content);

}  // namespace talon

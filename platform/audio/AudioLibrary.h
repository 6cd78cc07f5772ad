#pragma once

namespace talon {

class Content;

/// Registers the audio component types: AudioSource and AudioListener.
void registerAudioLibrary();
/// Registers how sound clips ("clip", `sounds.json`) are read.
void registerAudioAssets(Content& content);

}  // namespace talon

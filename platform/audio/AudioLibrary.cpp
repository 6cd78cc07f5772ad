/*
 * Forwards audio setup to the component types and the sound bank, which do the registering
 * themselves.
 */
#include "platform/audio/AudioLibrary.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundBank.h"

namespace talon {

void registerAudioLibrary() {
    AudioSource::Register();
    AudioListener::Register();
}

void registerAudioAssets(Content& content) { SoundBank::addLoader(content); }

}  // namespace talon

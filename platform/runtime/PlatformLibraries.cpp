/*
 * Gathers the registration calls of the platform folders into one function for component types and
 * one for asset loaders.
 */
#include "platform/runtime/PlatformLibraries.h"

#include "platform/anim/AnimLibrary.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/packages/PackagesLibrary.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/render/RenderLibrary.h"
#include "platform/ui/SpriteAsset.h"
#include "platform/ui/UiLibrary.h"

namespace talon {

void registerPlatformLibraries() {
    registerPhysicsLibrary();
    registerAnimLibrary();
    registerAudioLibrary();
    registerRenderLibrary();
    registerUiLibrary();
    registerPackagesLibrary();
}

// Runtime::startPlatform calls this right after making the Content, before the engine gets it as
// its scene source.
void registerPlatformAssets(Content& content) {
    registerAnimAssets(content);
    registerAudioAssets(content);
    SpriteAsset::addLoader(content);
}

}  // namespace talon

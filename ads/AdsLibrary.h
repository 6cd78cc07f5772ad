#pragma once

namespace talon {

/// Registers the ad components and puts the sandbox ad networks into every runtime.
void registerAdsLibrary();

}  // namespace talon

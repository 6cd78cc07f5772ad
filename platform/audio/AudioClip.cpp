/*
 * Builds a clip and refuses a length that is zero, negative, NaN or infinite.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace talon {

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)), length_(lengthSeconds) {
    // The message reads name_ because the parameter has already been moved from.
    if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds))
        throw std::invalid_argument("audio clip \"" + name_ + "\": expected a length in seconds above 0, got " +
                                    std::to_string(lengthSeconds));
}

}  // namespace talon

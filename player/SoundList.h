#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace talon {

class AudioSource;
class Component;

/// Designer-set lists of sound clips of which one plays at random (attack, impact, hit and
/// break sounds). A list whose flag is on must hold a clip; when it holds none, nothing plays
/// and nothing fails: the component says so once in the error log when it begins.
namespace SoundList {

using Clips = std::vector<std::shared_ptr<AudioClip>>;

/// One clip drawn uniformly from `clips`; nullptr for an empty list (no draw is made then).
std::shared_ptr<AudioClip> pick(const Clips& clips);
/// Plays one clip drawn from `clips` once on `source`, over whatever it plays. Returns whether
/// a clip was handed to the source (false without a source or with an empty list).
bool playOnce(AudioSource* source, const Clips& clips);
/// The error line for an empty list whose flag is on (an empty `flag`: a list that must always
/// hold a clip), written when the owner begins.
void reportEmpty(const Component& owner, bool flagOn, std::string_view flag, const Clips& clips, std::string_view list);

}  // namespace SoundList

}  // namespace talon

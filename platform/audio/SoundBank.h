#pragma once

#include "platform/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>

namespace talon {

class Content;

/// The content folder's sound clips, from `sounds.json`:
///
///     { "clips": { "flap": {"length": 0.4}, "music_menu": {"length": 92.5} } }
///
/// The file is read whole and strictly on the first clip asked for: an unknown key, a missing
/// or non-positive length is a ContentError naming the file and the JSON pointer.
class SoundBank {
public:
    /// Reads and checks `document`; `file` names it in errors.
    SoundBank(const nlohmann::json& document, const std::string& file);

    /// Registers the "clip" asset loader with `content`; the bank is read once per content.
    static void addLoader(Content& content);

    /// The clip of that name; throws ContentError when the file has none.
    std::shared_ptr<AudioClip> clip(const std::string& name) const;

private:
    std::string file_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace talon

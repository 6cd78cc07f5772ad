/*
 * Turns the clip document into shared AudioClip objects, checking the whole structure before any
 * clip can be looked up by name. The loader builds the bank on its first request and answers later
 * ones from it, so requests for the same name get the same clip object.
 */
#include "platform/audio/SoundBank.h"

#include "platform/core/Content.h"
#include "platform/core/ContentError.h"
#include "platform/core/Excerpt.h"

#include <cmath>

namespace talon {

SoundBank::SoundBank(const Json& document, const std::string& file) : file_(file) {
    if (!document.is_object()) throw ContentError::at(file, "", "expected an object {\"clips\": {...}}, got " + jsonTypeName(document));
    // Unknown keys are checked before the required one, so a misspelt "clips" is reported under
    // its own name rather than as missing.
    for (const auto& [key, value] : document.items())
        if (key != "clips") throw ContentError::at(file, "/" + pointerKey(key), "unknown key (expected: clips)");
    if (!document.contains("clips")) throw ContentError::at(file, "", "expected the key \"clips\"");
    const Json& clips = document["clips"];
    if (!clips.is_object()) throw ContentError::at(file, "/clips", "expected an object of clips by name, got " + jsonTypeName(clips));
    for (const auto& [name, entry] : clips.items()) {
        std::string at = "/clips/" + pointerKey(name);
        if (!entry.is_object()) throw ContentError::at(file, at, "expected a clip {\"length\": seconds}, got " + jsonTypeName(entry));
        for (const auto& [key, value] : entry.items())
            if (key != "length") throw ContentError::at(file, at + "/" + pointerKey(key), "unknown key of a clip (expected: length)");
        if (!entry.contains("length")) throw ContentError::at(file, at, "expected the key \"length\" (seconds)");
        const Json& length = entry["length"];
        // A value that is not a number becomes 0 and so fails the same check as a bad length; the
        // string "0.4" is refused this way.
        float seconds = length.is_number() ? length.get<float>() : 0.0f;
        if (!(seconds > 0) || !std::isfinite(seconds))
            throw ContentError::at(file, at + "/length", "expected a length in seconds above 0, got " + excerptOf(length));
        clips_[name] = std::make_shared<AudioClip>(name, seconds);
    }
}

void SoundBank::addLoader(Content& content) {
    // Copies of the callback share this one slot, so a bank created through one copy is there for
    // the others.
    auto bank = std::make_shared<std::unique_ptr<SoundBank>>();
    content.addAssetLoader(AssetKind<AudioClip>::name, [bank](Content& c, const std::string& name) {
        // If reading or checking throws, the slot stays empty and the next request tries again.
        if (!*bank) *bank = std::make_unique<SoundBank>(c.readJson("sounds.json"), c.displayPath("sounds.json"));
        return std::shared_ptr<void>((*bank)->clip(name));
    });
}

std::shared_ptr<AudioClip> SoundBank::clip(const std::string& name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) throw ContentError::at(file_, "/clips", "no clip \"" + name + "\"");
    return it->second;
}

}  // namespace talon

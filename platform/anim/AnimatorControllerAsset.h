#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/FieldCodec.h"

#include <memory>
#include <string>

namespace talon {

class Content;

/// Reads animator controllers from the content folder: the controller NAME is
/// `anim/NAME.json`, loaded once and shared by every Animator that runs it.
class AnimatorControllerAsset {
public:
    /// Registers the "animator" asset loader with `content`.
    static void addLoader(Content& content);
    /// Loads `anim/NAME.json`; throws ContentError naming the file (and the JSON pointer of the
    /// bad value) when the name is not a plain file name, or the file is missing or malformed.
    static std::shared_ptr<const AnimatorController> load(const Content& content, const std::string& name);
    /// The name a controller was loaded under; "" for one built in code.
    static std::string nameOf(const AnimatorController& controller);
};

/// Controller fields read an animator name from content.
template <>
struct AssetKind<const AnimatorController> {
    static constexpr const char* name = "animator";
    static std::string nameOf(const AnimatorController& controller) { return AnimatorControllerAsset::nameOf(controller); }
};

}  // namespace talon

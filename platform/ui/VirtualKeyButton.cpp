/*
 * A Selectable that presses a virtual key through the current UiSystem, with its key name read
 * from content.
 */
#include "platform/ui/VirtualKeyButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiSystem.h"

namespace talon {

bool VirtualKeyButton::acceptsClick() const { return !key_.text.empty() && UiSystem::current() && Selectable::acceptsClick(); }

// Uses current() unchecked, so a UiSystem must be live, which acceptsClick() tests.
void VirtualKeyButton::performClick() { UiSystem::current()->input().tap(key_.text); }

void VirtualKeyButton::Register() {
    TypeRegistry::instance().add<VirtualKeyButton>("VirtualKeyButton").base<Selectable>().field("key", &VirtualKeyButton::key_);
}

void FieldCodec<VirtualKeyButton::KeyName>::read(VirtualKeyButton::KeyName& out, const Json& j, ReadContext& ctx) {
    std::string text;
    FieldCodec<std::string>::read(text, j, ctx);
    // Thrown before `out` is assigned, so a rejected text leaves the previous key in place.
    if (text.empty()) throw FieldError("expected the name of a virtual key (\"E\", \"Jump\"), got an empty text");
    out.text = std::move(text);
}

}  // namespace talon

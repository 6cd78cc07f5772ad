#pragma once

#include "platform/core/FieldCodec.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace talon {

/// An on-screen control standing for a virtual key ("E", "Jump"): a touch that begins on it
/// holds the key down for as long as the touch lasts (UiSystem), and a click taps it (down for
/// one frame). Game code reads the key through the input state as if it were typed.
class VirtualKeyButton : public Selectable {
public:
    /// A key name as content gives it: a text that must not be empty.
    struct KeyName {
        std::string text;
    };

    /// The virtual key; empty until set, and then the control takes no press.
    const std::string& key() const { return key_.text; }
    void setKey(std::string key) { key_.text = std::move(key); }

    /// Also needs a key and a UiSystem to press it through.
    bool acceptsClick() const override;

    static void Register();

protected:
    void performClick() override;

private:
    KeyName key_;
};

template <>
struct FieldCodec<VirtualKeyButton::KeyName> {
    static void read(VirtualKeyButton::KeyName& out, const Json& j, ReadContext& ctx);
    static void write(const VirtualKeyButton::KeyName& v, Json& out) { FieldCodec<std::string>::write(v.text, out); }
    static void copy(VirtualKeyButton::KeyName& dst, const VirtualKeyButton::KeyName& src, const CopyRemap&) { dst = src; }
};

}  // namespace talon

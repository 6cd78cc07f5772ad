#pragma once

#include <SDL2/SDL_keycode.h>

#include <map>
#include <string>
#include <vector>

namespace talon {

/// Which keyboard keys give which of the game's controls. A control is a name of the
/// touch-input package ("Jump", "Fire1", "Escape", the letters "E", "D", ...) or one end of a
/// direction axis ("Forward", "Slow", "Left", "Right": axes "Vertical" and "Horizontal").
///
/// Every control of `controls()` has one or two keys; rebinding gives it exactly one. Letters
/// that no control names give their own letter, and give way to a control bound to them.
class KeyBindings {
public:
    struct Control {
        const char* name;
        const char* does;  ///< for the help and the settings panel
        std::vector<SDL_Keycode> keys;  ///< by default
    };
    /// The controls a player may rebind, in the order the help lists them.
    static const std::vector<Control>& controls();

    /// The defaults.
    KeyBindings();

    /// The controls a key gives, in the order they act (the axis first).
    std::vector<std::string> controlsOf(SDL_Keycode key) const;
    /// The keys of a control.
    const std::vector<SDL_Keycode>& keysOf(const std::string& control) const;
    /// "W / Up", as SDL names the keys; empty for a name that is not a control.
    const std::string& keyNames(const std::string& control) const;

    /// Gives `control` the key `key` alone. Refused, and nothing changes, when the control is
    /// not one of `controls()`, the key has no name, or another control or one of the bird's
    /// own letter moves (J, H, K, R, G, T, V, C) has the key: the text says why ("Space is
    /// already the key to take off, soar"). Empty when it was done.
    std::string rebind(const std::string& control, SDL_Keycode key);
    /// Back to the defaults.
    void reset() { *this = KeyBindings(); }

    /// The bindings that differ from the defaults: control -> SDL key name.
    std::map<std::string, std::string> changes() const;

private:
    void nameKeys(const std::string& control);

    std::map<std::string, std::vector<SDL_Keycode>> keys_;
    /// keyNames of each control, kept with the keys so that drawing them allocates nothing.
    std::map<std::string, std::string, std::less<>> names_;
};

}  // namespace talon

/*
 * Keeps which keys give which control and answers in both directions: keys and their names for a
 * control, controls for a key. The fixed list from controls() sets the defaults, the order of
 * answers and what may be rebound. Each change to a control's keys is followed by nameKeys(),
 * which keeps the stored display text in step with them.
 */
#include "platform/window/KeyBindings.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <string_view>

namespace talon {
namespace {

// Letters the bird's own moves read, which no control may take.
constexpr const char* kBirdLetters = "JHKRGTVC";

}  // namespace

const std::vector<KeyBindings::Control>& KeyBindings::controls() {
    static const std::vector<Control> list = {
        {"Forward", "fly forward", {SDLK_w, SDLK_UP}},
        {"Slow", "slow down", {SDLK_s, SDLK_DOWN}},
        {"Left", "turn left", {SDLK_LEFT}},
        {"Right", "turn right", {SDLK_RIGHT}},
        {"Jump", "take off, soar", {SDLK_SPACE}},
        {"U", "climb while held", {SDLK_u}},
        {"N", "sink while held", {SDLK_n}},
        {"Fire1", "attack", {SDLK_LCTRL, SDLK_RCTRL}},
        {"Fire2", "second attack", {SDLK_LSHIFT, SDLK_RSHIFT}},
        {"E", "eat a body", {SDLK_e}},
        {"D", "drink at water", {SDLK_d}},
        {"P", "pick up prey", {SDLK_p}},
        {"F", "drop prey", {SDLK_f}},
        {"Escape", "pause, back", {SDLK_ESCAPE}},
    };
    return list;
}

KeyBindings::KeyBindings() {
    for (const Control& c : controls()) {
        // The keys go in first, because nameKeys() reads them back and throws if the control has
        // none.
        keys_[c.name] = c.keys;
        nameKeys(c.name);
    }
}

void KeyBindings::nameKeys(const std::string& control) {
    std::string& out = names_[control];
    out.clear();
    for (SDL_Keycode key : keys_.at(control)) out += (out.empty() ? "" : " / ") + std::string(SDL_GetKeyName(key));
}

std::vector<std::string> KeyBindings::controlsOf(SDL_Keycode key) const {
    std::vector<std::string> out;
    for (const Control& c : controls())
        if (std::ranges::find(keys_.at(c.name), key) != keys_.at(c.name).end()) out.emplace_back(c.name);
    // A letter no control names gives its own letter; W and S are letters as well as directions.
    if (key >= SDLK_a && key <= SDLK_z) {
        const std::string letter(1, static_cast<char>('A' + (key - SDLK_a)));
        // A letter that is itself a control's name comes only from that control's keys. With "D"
        // moved to Q, the Q key gives "D" and not "Q", and the D key gives nothing. W gives
        // "Forward" and then "W", since the two directions do not count as taking the letter.
        const bool controlled = keys_.contains(letter);
        const bool taken = std::ranges::any_of(out, [](const std::string& n) { return n != "Forward" && n != "Slow"; });
        if (!controlled && !taken) out.push_back(letter);
    }
    return out;
}

const std::vector<SDL_Keycode>& KeyBindings::keysOf(const std::string& control) const {
    // Static, so the reference returned for an unknown control stays valid.
    static const std::vector<SDL_Keycode> none;
    const auto it = keys_.find(control);
    return it == keys_.end() ? none : it->second;
}

const std::string& KeyBindings::keyNames(const std::string& control) const {
    static const std::string none;
    const auto it = names_.find(control);
    return it == names_.end() ? none : it->second;
}

std::string KeyBindings::rebind(const std::string& control, SDL_Keycode key) {
    // All refusals come before the first change, so a refused call leaves keys and names as they
    // were. The control's own present key is not a conflict: giving "Forward" W again succeeds and
    // drops Up.
    if (!keys_.contains(control)) return "\"" + control + "\" is not a control that can be rebound";
    const std::string name = SDL_GetKeyName(key);
    if (name.empty()) return "that key has no name";
    for (const Control& other : controls())
        if (other.name != control && std::ranges::find(keys_.at(other.name), key) != keys_.at(other.name).end())
            return name + " is already the key to " + other.does;
    if (key >= SDLK_a && key <= SDLK_z &&
        std::string_view(kBirdLetters).find(static_cast<char>('A' + (key - SDLK_a))) != std::string_view::npos)
        return name + " is already the key to one of the bird's moves";
    keys_[control] = {key};
    nameKeys(control);
    return {};
}

std::map<std::string, std::string> KeyBindings::changes() const {
    std::map<std::string, std::string> out;
    for (const Control& c : controls())
        if (keys_.at(c.name) != c.keys) out[c.name] = SDL_GetKeyName(keys_.at(c.name).front());
    return out;
}

}  // namespace talon

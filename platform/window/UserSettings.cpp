/*
 * Reads and writes the player's settings as a JSON file. Loading starts from the defaults and
 * replaces only what the file mentions, checking each value; the first bad one throws with the
 * file and the place in it, so no half-read settings are returned. Saving writes the same layout
 * to a temporary file and renames it over the real one. A new setting therefore needs a place in
 * load's list of known names as well as in save, or the next load refuses the file.
 */
#include "platform/window/UserSettings.h"

#include <nlohmann/json.hpp>

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace talon {
namespace {

using nlohmann::json;

struct Reader {
    const std::filesystem::path& file;

    // Places are given as JSON pointers, so a misspelt volume reads as "/volume/musik: unknown
    // setting" after the file's name.
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw UserSettingsError(file.string() + ": " + pointer + ": " + what);
    }
    // Must run before the values are read: it makes sure this is an object and turns a misspelt
    // name into an error rather than a silently ignored setting. The root has an empty pointer,
    // shown as "/".
    void onlyKeys(const json& object, const std::string& pointer, std::initializer_list<const char*> known) const {
        if (!object.is_object()) fail(pointer.empty() ? "/" : pointer, "expected an object");
        for (const auto& item : object.items())
            if (std::find(known.begin(), known.end(), std::string_view(item.key())) == known.end())
                fail(pointer + "/" + item.key(), "unknown setting");
    }
    // Both ends are allowed, and whole numbers count too, so 0 and 1 need no decimal point.
    float volume(const json& v, const std::string& pointer) const {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) fail(pointer, "expected a number from 0 to 1");
        return v.get<float>();
    }
    bool flag(const json& v, const std::string& pointer) const {
        if (!v.is_boolean()) fail(pointer, "expected true or false");
        return v.get<bool>();
    }
};

}  // namespace

// An empty variable counts as unset. With neither variable set the result is an empty path, which
// load answers with the defaults.
std::filesystem::path UserSettings::defaultFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return std::filesystem::path(config) / "talon" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "talon" / "settings.json";
    return {};
}

UserSettings UserSettings::load(const std::filesystem::path& file) {
    UserSettings s;
    std::error_code ec;
    // With the error code overload, a path that cannot be examined counts as missing instead of
    // throwing a filesystem error.
    if (file.empty() || !std::filesystem::exists(file, ec)) return s;
    const Reader r{file};
    std::ifstream in(file);
    if (!in) throw UserSettingsError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw UserSettingsError(file.string() + ": not JSON: " + e.what());
    }
    r.onlyKeys(doc, "", {"volume", "fullscreen", "window", "camera_follow", "keys"});
    if (doc.contains("volume")) {
        const json& v = doc["volume"];
        r.onlyKeys(v, "/volume", {"master", "music", "effects"});
        // The contains test is needed, since reading an absent name through a const json is
        // undefined.
        if (v.contains("master")) s.masterVolume = r.volume(v["master"], "/volume/master");
        if (v.contains("music")) s.musicVolume = r.volume(v["music"], "/volume/music");
        if (v.contains("effects")) s.effectsVolume = r.volume(v["effects"], "/volume/effects");
    }
    if (doc.contains("fullscreen")) s.fullscreen = r.flag(doc["fullscreen"], "/fullscreen");
    if (doc.contains("camera_follow")) s.cameraFollow = r.flag(doc["camera_follow"], "/camera_follow");
    if (doc.contains("window")) {
        const json& w = doc["window"];
        if (!w.is_array() || w.size() != 2 || !w[0].is_number_integer() || !w[1].is_number_integer() || w[0].get<int>() < 64 ||
            w[1].get<int>() < 64 || w[0].get<int>() > 16384 || w[1].get<int>() > 16384)
            r.fail("/window", "expected [width, height] in pixels, each from 64 to 16384");
        s.windowWidth = w[0].get<int>();
        s.windowHeight = w[1].get<int>();
    }
    if (doc.contains("keys")) {
        const json& keys = doc["keys"];
        if (!keys.is_object()) r.fail("/keys", "expected an object of control: key name");
        for (const auto& [control, name] : keys.items()) {
            const std::string pointer = "/keys/" + control;
            if (!name.is_string()) r.fail(pointer, "expected a key name such as \"Space\"");
            const SDL_Keycode key = SDL_GetKeyFromName(name.get<std::string>().c_str());
            if (key == SDLK_UNKNOWN) r.fail(pointer, "no key is called \"" + name.get<std::string>() + "\"");
            // The bindings start from the defaults and change one control at a time. A non-empty
            // result is the reason for a refusal, and it ends the load.
            if (const std::string refused = s.keys.rebind(control, key); !refused.empty()) r.fail(pointer, refused);
        }
    }
    return s;
}

void UserSettings::save(const std::filesystem::path& file) const {
    // Volumes move in hundredths; written so, they read as the player set them.
    const auto hundredths = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    // Braces whose entries are all pairs starting with a string become an object. The two window
    // numbers do not, so they become the array that load expects.
    json doc = {
        {"volume", {{"master", hundredths(masterVolume)}, {"music", hundredths(musicVolume)}, {"effects", hundredths(effectsVolume)}}},
        {"fullscreen", fullscreen},
        {"window", {windowWidth, windowHeight}},
        {"camera_follow", cameraFollow},
        {"keys", keys.changes()}};
    std::error_code ec;
    // A failure here is not checked, because opening the temporary file then fails too and is
    // reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Kept in the same directory so that the rename stays within one filesystem and can replace
    // the old file in one step.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << doc.dump(2) << '\n';
        // This one test covers opening, writing and flushing, since a stream that failed earlier
        // stays failed. The block closes the file before it is renamed.
        if (!out.flush()) throw UserSettingsError(file.string() + ": the settings cannot be written");
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw UserSettingsError(file.string() + ": the settings cannot be written: " + ec.message());
    }
}

}  // namespace talon

#pragma once

#include "platform/window/KeyBindings.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace talon {

/// A settings file that cannot be read as settings; the text names the file and the key.
class UserSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The player's own settings of the desktop game, kept apart from the saved game in the user's
/// configuration folder: `$XDG_CONFIG_HOME/talon/settings.json` (`~/.config/talon/` when unset).
///
/// ```
/// {"volume": {"master": 1, "music": 0.7, "effects": 1},
///  "fullscreen": false, "window": [1280, 720], "camera_follow": true,
///  "keys": {"Jump": "Space", "E": "Q"}}
/// ```
/// Every key is optional; "keys" holds only the controls bound away from their defaults, by
/// SDL's key names. Volumes are 0..1.
struct UserSettings {
    float masterVolume = 1;
    float musicVolume = 0.7f;
    float effectsVolume = 1;
    bool fullscreen = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    /// The camera turns with the bird's heading; off, it turns only while the secondary mouse
    /// button drags it.
    bool cameraFollow = true;
    KeyBindings keys;

    /// The file of the settings, from the environment; empty when neither XDG_CONFIG_HOME nor
    /// HOME is set.
    static std::filesystem::path defaultFile();
    /// The settings in `file`, or the defaults when there is no such file. Throws
    /// UserSettingsError ("FILE: /volume/music: expected a number from 0 to 1") for a file that
    /// is not settings: an unknown key, a value of another type or out of range, a key name SDL
    /// does not know, two controls on one key.
    static UserSettings load(const std::filesystem::path& file);
    /// Writes them whole to `file` (through a temporary file beside it, so a crash leaves the
    /// old file or the new one), making its folder. Throws UserSettingsError when it cannot.
    void save(const std::filesystem::path& file) const;
};

}  // namespace talon

// The player's settings file: what it keeps, what it refuses and how, and key rebinding.
#include "platform/window/InputMapper.h"
#include "platform/window/UserSettings.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using talon::KeyBindings;
using talon::UserSettings;
using talon::UserSettingsError;

// Saves and loads real files in a folder made for the test and removed after it, checks the
// refusal given for bad content, and follows a rebound key into the input mapper. Tests either let
// save write the file or use write to put raw text there, then call load. The two refusals travel
// differently: load throws UserSettingsError, while rebind returns the reason as a string that is
// empty on success.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { folder = talon::testing_support::freshTestFolder("settings"); }
    void TearDown() override { fs::remove_all(folder); }
    fs::path write(const std::string& text) const {
        const fs::path file = folder / "settings.json";
        std::ofstream(file) << text;
        return file;
    }
    fs::path folder;
};

TEST_F(UserSettingsTest, TheFileLivesInTheConfigurationFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may not keep its text once the variable is changed;
    // afterwards config only tells whether the variable was set.
    const std::string saved = config ? config : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(UserSettings::defaultFile(), fs::path("/cfg/talon/settings.json"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserSettings::defaultFile(), fs::path(std::getenv("HOME")) / ".config/talon/settings.json");
    // When the variable was unset to begin with, the unsetenv above has already left it as it was.
    if (config) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(UserSettingsTest, WhatIsSavedComesBackAndNoFileMeansTheDefaults) {
    // The "deeper" folder does not exist yet, so load must cope with a missing folder and save
    // must create it.
    const fs::path file = folder / "deeper" / "settings.json";
    EXPECT_EQ(UserSettings::load(file).masterVolume, 1.0f);
    UserSettings s;
    s.masterVolume = 0.4f;
    s.musicVolume = 0;
    s.fullscreen = true;
    s.windowWidth = 1600;
    s.windowHeight = 900;
    s.cameraFollow = false;
    ASSERT_EQ(s.keys.rebind("E", SDLK_q), "");
    s.save(file);
    const UserSettings back = UserSettings::load(file);
    EXPECT_FLOAT_EQ(back.masterVolume, 0.4f);
    EXPECT_EQ(back.musicVolume, 0.0f);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_EQ(back.windowWidth, 1600);
    EXPECT_EQ(back.windowHeight, 900);
    EXPECT_FALSE(back.cameraFollow);
    EXPECT_EQ(back.keys.keysOf("E"), std::vector<SDL_Keycode>{SDLK_q});
    // Just the rebound control is listed, under its key's name, not the whole set of bindings.
    EXPECT_EQ(back.keys.changes(), (std::map<std::string, std::string>{{"E", "Q"}}));
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST_F(UserSettingsTest, AFileThatIsNotSettingsIsRefusedByKeyAndLeftAsItIs) {
    // Each pair is the file's text and a part of the message, usually the path of the setting and
    // the reason. The last text breaks off before its value, so parsing fails and there is no
    // setting to name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"volume\": {\"music\": 2}}", "/volume/music: expected a number from 0 to 1"},
        {"{\"volume\": {\"musik\": 1}}", "/volume/musik: unknown setting"},
        {"{\"fullscreen\": 1}", "/fullscreen: expected true or false"},
        {"{\"window\": [10, 720]}", "/window: expected [width, height] in pixels"},
        {"{\"keys\": {\"Jump\": \"Nokey\"}}", "/keys/Jump: no key is called \"Nokey\""},
        {"{\"keys\": {\"Jump\": \"E\"}}", "/keys/Jump: E is already the key to eat a body"},
        {"{\"keys\": {\"Jump\": \"J\"}}", "/keys/Jump: J is already the key to one of the bird's moves"},
        {"{\"keys\": {\"Moonwalk\": \"Q\"}}", "/keys/Moonwalk: \"Moonwalk\" is not a control that can be rebound"},
        {"[1, 2]", "/: expected an object"},
        {"{\"volume\": ", "not JSON"},
    };
    for (const auto& [text, expected] : cases) {
        const fs::path file = write(text);
        try {
            UserSettings::load(file);
            ADD_FAILURE() << text << " was read";
        } catch (const UserSettingsError& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file's path.
            EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": ", 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
        std::stringstream kept;
        // Read back from disk, so a load that repaired or rewrote a refused file would show.
        kept << std::ifstream(file).rdbuf();
        EXPECT_EQ(kept.str(), text);
    }
}

TEST_F(UserSettingsTest, ARebindRefusesAKeyAnotherControlHasAndTheMapperFollowsIt) {
    KeyBindings keys;
    EXPECT_EQ(keys.rebind("Jump", SDLK_LCTRL), "Left Ctrl is already the key to attack");
    EXPECT_EQ(keys.keysOf("Jump"), std::vector<SDL_Keycode>{SDLK_SPACE}) << "nothing changed";
    EXPECT_EQ(keys.rebind("Jump", SDLK_q), "");
    talon::InputMapper m;
    m.setKeys(keys);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_q;
    m.handle(e);
    // The same event is sent again with another key, and both land in one frame: Q must give the
    // action and Space nothing.
    e.key.keysym.sym = SDLK_SPACE;
    m.handle(e);
    const std::vector<talon::InputAction> actions = m.takeFrame();
    ASSERT_EQ(actions.size(), 1u) << "Space gives nothing now";
    EXPECT_EQ(actions[0].name, "Jump");
}

}  // namespace

/*
 * Edits the caller's UserSettings in place, one chosen row at a time. Keys and clicks both end in
 * `change` for a setting, or in a wait for the next key press for a control, and a true result
 * tells the caller that the settings were touched. `draw` and `click` take their row positions
 * from the same functions, so a click lands on the row seen there. Y grows upward in this frame.
 */
#include "platform/window/SettingsPanel.h"

#include "platform/window/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace talon {
namespace {

// Rows 0 to 5 are settings and later rows are controls, found by subtracting this count. The cases
// in `change` and the table in `draw` must keep the same order and number.
constexpr int kSettingRows = 6;  // three volumes, fullscreen, window size, camera follow
constexpr float kRowStep = 33;
constexpr std::array<std::pair<int, int>, 4> kWindowSizes = {{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

// Rounding to whole tenths keeps float errors from piling up and brings odd values onto the grid:
// 0.73 with step 1 becomes round(8.3) / 10 = 0.8.
float stepped(float volume, int step) { return std::clamp(std::round(volume * 10.0f + static_cast<float>(step)) / 10.0f, 0.0f, 1.0f); }

// Rounded rather than cut, so a float just under 70 still reads 70 %.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

}  // namespace

// Opening and closing both drop a pending key wait and its message. The chosen row is kept for the
// next time.
void SettingsPanel::show(bool on) {
    shown_ = on;
    waitingForKey_ = false;
    message_.clear();
}

int SettingsPanel::rows() const { return kSettingRows + static_cast<int>(KeyBindings::controls().size()); }

// Centres the panel on y 540. Ten rows make it 33 * 13 + 30 = 459 high, with its top at 769.5.
// `draw` works out the same height, so the two must change together.
float SettingsPanel::top() const { return 540 + (kRowStep * static_cast<float>(rows() + 3) + 30) / 2; }

float SettingsPanel::rowBaseline(int row) const { return top() - 44 - kRowStep * 1.4f - kRowStep * static_cast<float>(row); }

// The x limits are those of the highlight bar in `draw`: 420 - 16 = 404, plus 1100 = 1504. A row
// owns its lower edge but not its upper one, so a point between two rows picks just one.
bool SettingsPanel::click(Vec2 point) {
    if (!shown_ || point.x < 404 || point.x > 1504) return false;
    for (int i = 0; i < rows(); ++i) {
        const float y = rowBaseline(i) - 8;
        if (point.y < y || point.y >= y + kRowStep) continue;
        row_ = i;
        message_.clear();
        if (row_ < kSettingRows) return change(1);
        waitingForKey_ = true;
        message_ = "Press the key for this control (Escape: keep it)";
        return false;
    }
    return false;
}

bool SettingsPanel::change(int step) {
    UserSettings& s = settings_;
    switch (row_) {
        case 0: s.masterVolume = stepped(s.masterVolume, step); return true;
        case 1: s.musicVolume = stepped(s.musicVolume, step); return true;
        case 2: s.effectsVolume = stepped(s.effectsVolume, step); return true;
        case 3: s.fullscreen = !s.fullscreen; return true;
        case 4: {
            const auto at = std::ranges::find(kWindowSizes, std::pair{s.windowWidth, s.windowHeight});
            const int n = static_cast<int>(kWindowSizes.size());
            // A size missing from the list goes to the first entry whichever way it is stepped.
            // Adding n keeps the index from going negative: from 0, step -1 gives (0 - 1 + 4) % 4
            // = 3.
            const int i = at == kWindowSizes.end() ? 0 : (static_cast<int>(at - kWindowSizes.begin()) + step + n) % n;
            s.windowWidth = kWindowSizes[static_cast<std::size_t>(i)].first;
            s.windowHeight = kWindowSizes[static_cast<std::size_t>(i)].second;
            return true;
        }
        case 5: s.cameraFollow = !s.cameraFollow; return true;
        default: return false;
    }
}

// Key repeats are ignored, so holding an arrow moves one step only.
bool SettingsPanel::handle(const SDL_Event& e) {
    if (!shown_ || e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    // Tested before the navigation keys, so that arrows, Enter and F3 can be offered as bindings
    // too. One key press ends the wait, whatever comes of it.
    if (waitingForKey_) {
        waitingForKey_ = false;
        if (key == SDLK_ESCAPE) {
            message_.clear();
            return false;
        }
        const auto& control = KeyBindings::controls()[static_cast<std::size_t>(row_ - kSettingRows)];
        // An empty answer counts as success; otherwise the text stays up as the line under the
        // rows.
        message_ = settings_.keys.rebind(control.name, key);
        return message_.empty();
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_F3: show(false); return false;
        // Adding rows() - 1 steps back without going negative, so Up on the first row wraps to the
        // last.
        case SDLK_UP: row_ = (row_ + rows() - 1) % rows(); break;
        case SDLK_DOWN: row_ = (row_ + 1) % rows(); break;
        case SDLK_LEFT: return change(-1);
        case SDLK_RIGHT: return change(1);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (row_ >= kSettingRows) {
                waitingForKey_ = true;
                message_ = "Press the key for this control (Escape: keep it)";
                return false;
            }
            return change(1);
        default: return false;
    }
    // Only Up and Down get here: a message about the row just left no longer applies.
    message_.clear();
    return false;
}

void SettingsPanel::draw(UiRenderer& ui) const {
    const UserSettings& s = settings_;
    const float size = 24, step = kRowStep, left = 420, right = 900;
    const float height = step * static_cast<float>(rows() + 3) + 30;
    const float panelTop = top();
    ui.rect({380, panelTop - height, 1160, height}, {0.03f, 0.05f, 0.09f, 0.96f});
    ui.line("Settings", {left, panelTop - 44}, 32, {1, 0.85f, 0.35f, 1});
    ui.line("Up/Down: choose   Left/Right, Enter or a click: change   Escape: close", {left + 200, panelTop - 40}, 20,
            {0.7f, 0.76f, 0.86f, 1});
    char size_[32];
    std::snprintf(size_, sizeof size_, "%d x %d", s.windowWidth, s.windowHeight);
    const std::array<std::pair<std::string, std::string>, kSettingRows> settingRows = {{
        {"Master volume", percent(s.masterVolume)},
        {"Music volume", percent(s.musicVolume)},
        {"Effects volume", percent(s.effectsVolume)},
        {"Fullscreen", s.fullscreen ? "on" : "off"},
        {"Window size", size_},
        {"Camera follows the bird", s.cameraFollow ? "on" : "off"},
    }};
    float y = rowBaseline(0);
    for (int i = 0; i < rows(); ++i) {
        std::string name, value;
        if (i < kSettingRows) {
            name = settingRows[static_cast<std::size_t>(i)].first;
            value = settingRows[static_cast<std::size_t>(i)].second;
        } else {
            const auto& control = KeyBindings::controls()[static_cast<std::size_t>(i - kSettingRows)];
            name = std::string("Key: ") + control.does;
            value = waitingForKey_ && i == row_ ? "..." : s.keys.keyNames(control.name);
        }
        if (i == row_) ui.rect({left - 16, y - 8, 1100, step}, {0.2f, 0.35f, 0.6f, 0.7f});
        ui.line(name, {left, y}, size, {1, 1, 1, 1});
        ui.line(value, {right + 200, y}, size, {0.8f, 0.9f, 1, 1});
        y -= step;
    }
    // After the loop `y` is one step below the last row. The three extra steps in the panel's
    // height cover the title and this line.
    if (!message_.empty()) ui.line(message_, {left, y - 8}, size, {1, 0.7f, 0.45f, 1});
}

}  // namespace talon

#pragma once

#include "platform/core/Math.h"
#include "platform/window/UserSettings.h"

#include <SDL2/SDL_events.h>

#include <string>

namespace talon {

class UiRenderer;

/// The settings over the game (F3, or from the help): one row per setting and per control,
/// worked from the keyboard. Up and Down choose a row; Left and Right change a volume, the
/// window size or a switch; Enter on a control waits for the key to give it (Escape gives up),
/// and a key another control has is refused with a line saying which. Escape or F3 closes.
/// A click on a row chooses it and changes it as Right (or Enter, on a control) does.
class SettingsPanel {
public:
    /// The settings it edits, owned by the caller.
    explicit SettingsPanel(UserSettings& settings) : settings_(settings) {}

    bool shown() const { return shown_; }
    void show(bool on);
    /// A key event while shown. Returns whether a setting changed.
    bool handle(const SDL_Event& event);
    /// A click at a point of the reference frame while shown. Returns whether a setting changed.
    bool click(Vec2 point);
    void draw(UiRenderer& ui) const;

    /// The row chosen, and the line under the rows (a refusal, or what to press).
    int row() const { return row_; }
    const std::string& message() const { return message_; }

private:
    int rows() const;
    /// Where the panel and its rows are, reference frame.
    float top() const;
    float rowBaseline(int row) const;
    bool change(int step);

    UserSettings& settings_;
    bool shown_ = false;
    bool waitingForKey_ = false;
    int row_ = 0;
    std::string message_;
};

}  // namespace talon

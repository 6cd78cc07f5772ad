/*
 * Lays the help panel out in the 1920 by 1080 reference frame, centred on y = 540 and shrinking
 * its rows as the list grows.
 */
#include "platform/window/HelpOverlay.h"

#include "platform/window/UiRenderer.h"

#include <algorithm>

namespace talon {

void HelpOverlay::draw(UiRenderer& ui, const std::vector<std::pair<std::string, std::string>>& bindings) const {
    // Two extra rows leave room for the heading. With 30 bindings a row is 960 / 32 = 30 high and
    // the panel 980; up to 20 bindings keep the full 42.
    const float step = std::min(42.0f, 960.0f / static_cast<float>(bindings.size() + 2)), size = step * 0.72f;
    const float height = step * static_cast<float>(bindings.size() + 2) + 20;
    const float top = 540 + height / 2;
    ui.rect({400, top - height, 1120, height}, {0.03f, 0.05f, 0.09f, 0.86f});
    ui.line("Controls", {440, top - 52}, 38, {1, 0.85f, 0.35f, 1});
    ui.line("F3: settings, key bindings", {1100, top - 50}, 26, {0.8f, 0.86f, 0.95f, 1});
    float y = top - 52 - step * 1.3f;
    for (const auto& [device, effect] : bindings) {
        ui.line(device, {440, y}, size, {1, 1, 1, 1});
        ui.line(effect, {820, y}, size, {0.8f, 0.86f, 0.95f, 1});
        y -= step;
    }
}

}  // namespace talon

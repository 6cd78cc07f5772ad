/*
 * Keeps short texts of the latest ad records and draws them in a panel below the frame statistics
 * and the game's own lines. noteTrace fills ads_ as records arrive, and draw only reads it, so the
 * two may be called in any order.
 */
#include "platform/window/DeveloperOverlay.h"

#include "platform/window/UiRenderer.h"

#include <cstdio>

namespace talon {
namespace {

// A missing or null field gives "-", a string comes without quotes, and other values as their JSON
// text.
std::string field(const nlohmann::json& fields, const char* key) {
    const auto it = fields.find(key);
    if (it == fields.end() || it->is_null()) return "-";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

void DeveloperOverlay::noteTrace(std::string_view type, const nlohmann::json& fields) {
    if (type != "ad") return;
    ads_.push_back(field(fields, "network") + " " + field(fields, "kind") + " " + field(fields, "action"));
    if (ads_.size() > kAdRecords) ads_.pop_front();
}

void DeveloperOverlay::draw(UiRenderer& ui, const FrameStats& stats, const std::vector<std::string>& gameLines,
                            const std::string& underPointer) const {
    const float size = 22, step = 28;
    // The panel's height follows from this count, so a new print below needs it raised. With no
    // game lines and no ads it is 6, a height of 192.
    const std::size_t lines = 4 + gameLines.size() + 2 + ads_.size();
    const float height = step * static_cast<float>(lines) + 24;
    ui.rect({20, 1060 - height, 720, height}, {0, 0, 0, 0.62f});
    // Lines start at y 1030 and step down by 28: 1030, 1002, 974.
    float y = 1060 - 8 - size;
    const auto print = [&](const std::string& text, float r, float g, float b) {
        ui.line(text, {36, y}, size, {r, g, b, 1});
        y -= step;
    };
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "frame %.1f ms   drawn: world %.2f ms  interface %.2f ms", stats.frameMs, stats.worldMs,
                  stats.uiMs);
    print(buffer, 1, 1, 0.6f);
    std::snprintf(buffer, sizeof buffer, "handed to the driver: world %.2f ms  interface %.2f ms", stats.worldCpuMs, stats.uiCpuMs);
    print(buffer, 0.85f, 0.85f, 0.85f);
    std::snprintf(buffer, sizeof buffer, "%zu shapes, %d draw calls", stats.shapes, stats.drawCalls);
    print(buffer, 0.85f, 0.85f, 0.85f);
    for (const std::string& l : gameLines) print(l, 1, 1, 1);
    print("under pointer: " + (underPointer.empty() ? std::string("-") : underPointer), 0.7f, 0.9f, 1);
    print("ads (network kind action):", 1, 0.8f, 0.5f);
    for (const std::string& a : ads_) print("  " + a, 1, 0.9f, 0.75f);
}

}  // namespace talon

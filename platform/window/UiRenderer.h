#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScreenRect.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace talon {

class Engine;
class FontAtlas;
class KeyBindings;
class GlProgram;
class Text;
class TextureCache;
class UiElement;

/// Draws the interface in the 1920 x 1080 reference frame (origin bottom-left) onto the current
/// viewport: every shown Canvas's elements in the order touches see them (canvas sorting order,
/// then hierarchy order), and the window's own overlays through the same primitives.
///
/// - Image: its sprite (or a plain rectangle) tinted by its colour; only the first `fillAmount`
///   of its width is drawn. On a Button, VirtualKeyButton or Toggle it shows the control's
///   state: greyed when not interactable, darker while pressed, lighter under the pointer.
/// - Text: white with a soft shadow, centred in its rectangle, wrapped at spaces and shrunk
///   until it fits.
/// - Toggle: a check box at the left of its rectangle, marked while on.
/// - Slider: a track, the filled part up to its value, and a knob.
///
/// Quads are batched by texture; buffers grow to the largest frame and are then reused.
class UiRenderer {
public:
    UiRenderer(FontAtlas& font, TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Starts a frame drawn at `pixelsPerUnit` window pixels per reference pixel (for crisp text).
    void begin(float pixelsPerUnit);
    /// Queues every shown canvas. `pointer` is the mouse in the reference frame; `held` whether
    /// its button is down.
    void drawCanvases(const Engine& engine, Vec2 pointer, bool held);
    /// Keyboard, mouse or controller play: touch controls drawn small with their keys beside
    /// them (TouchControlLook), from these bindings; nullptr for touch play, full size.
    void setKeyboardPlay(const KeyBindings* keys) { compactKeys_ = keys; }
    /// A filled rectangle.
    void rect(const ScreenRect& r, Color color);
    /// One line of text from `pen` (left end of its baseline), `size` reference pixels tall.
    /// Returns the pen's x after it.
    float line(std::string_view utf8, Vec2 pen, float size, Color color);
    /// Width of one line of text at `size`, reference pixels.
    float measure(std::string_view utf8, float size);
    /// Draws what was queued.
    void end();

    /// Draw calls and quads of the last `end()`.
    int drawCalls() const { return drawCalls_; }
    std::size_t quads() const { return quads_; }

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float alphaOnly;
    };
    struct Segment {
        GLuint texture;
        GLsizei first;
        GLsizei count;
    };
    struct Layout {
        std::string text;
        float width = -1, height = -1, scale = -1;
        float size = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;  ///< offset, length
        std::uint64_t seen = 0;
    };
    struct Item {
        const UiElement* element;
        int order;
        int sequence;
    };

    void quad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c, bool alphaOnly);
    void drawElement(const UiElement& element, Vec2 pointer, bool held);
    void drawText(const Text& text, const ScreenRect& r);
    const Layout& layoutOf(const Text& text, const ScreenRect& r);
    int pixelSize(float size) const;

    FontAtlas& font_;
    TextureCache& textures_;
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLsizeiptr capacity_ = 0;
    float scale_ = 1;
    std::vector<Vertex> vertices_;
    std::vector<Segment> segments_;
    std::vector<Item> items_;
    const KeyBindings* compactKeys_ = nullptr;
    std::unordered_map<const Text*, Layout> layouts_;
    std::uint64_t frame_ = 0;
    int fontGeneration_ = -1;
    int drawCalls_ = 0;
    std::size_t quads_ = 0;
};

}  // namespace talon

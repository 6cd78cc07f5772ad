#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScreenRect.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace talon {

class Engine;
class FontAtlas;
class KeyBindings;
class ElementDrawings;
class GlProgram;
class Minimap;
class Sprite;
class Text;
class TextureCache;
class UiElement;

/// Draws the interface in the 1920 x 1080 reference frame (origin bottom-left) onto the current
/// viewport, each element as its type's registration in ElementDrawings says:
///
/// 1. the canvases in the world (Canvas::worldSpace), farthest first, each at its object's place
///    as the camera the screen shows sees it, facing that camera, and never larger than 1.5
///    times its size in reference pixels;
/// 2. every shown screen canvas's elements in the order touches see them (canvas sorting
///    order, then hierarchy order), and after a minimap's own elements the icons of the items it
///    tracks that lie inside its picture (a Minimap draws them wherever they sit in the scene);
/// 3. the window's own overlays, through the same primitives.
///
/// An element type with no registered drawing is drawn as nothing and logged once.
/// Quads are batched by texture; buffers grow to the largest frame and are then reused.
class UiRenderer {
public:
    /// Draws elements as `drawings` says (by default the platform's own element types).
    UiRenderer(FontAtlas& font, TextureCache& textures);
    UiRenderer(FontAtlas& font, TextureCache& textures, const ElementDrawings& drawings);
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
    /// A sprite (or a plain rectangle when there is none) tinted by `color`, of which the first
    /// `fill` of its width is drawn.
    void picture(const Sprite* sprite, const ScreenRect& r, float fill, Color color);
    /// A Text's string as its rectangle `r` holds it: white with a soft shadow, centred,
    /// wrapped at spaces and shrunk until it fits.
    void text(const Text& text, const ScreenRect& r);
    /// One line of text from `pen` (left end of its baseline), `size` reference pixels tall.
    /// Returns the pen's x after it.
    float line(std::string_view utf8, Vec2 pen, float size, Color color);
    /// Width of one line of text at `size`, reference pixels.
    float measure(std::string_view utf8, float size);
    /// Draws what was queued.
    void end();

    /// Element types met that have no drawing, by registered name.
    const std::set<std::string, std::less<>>& undrawnTypes() const { return undrawnTypes_; }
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
        ScreenRect rect;
        /// World canvases come first, farthest first (by -distance); then screen canvases by
        /// sorting order; hierarchy order among equals.
        bool inWorld;
        float order;
        int sequence;
        /// How opaque it is drawn, and the key drawn beside it: a touch control in keyboard play.
        float alpha = 1;
        const std::string* hint = nullptr;
    };

    void quad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c, bool alphaOnly);
    void collect(const UiElement& element, int& sequence);
    void collectIcons(const Minimap& map, int order, int& sequence);
    void drawElement(const Item& item, Vec2 pointer, bool held);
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
    const ElementDrawings& drawings_;
    std::vector<Item> items_;
    std::set<std::string, std::less<>> undrawnTypes_;
    const KeyBindings* compactKeys_ = nullptr;
    std::unordered_map<const Text*, Layout> layouts_;
    std::uint64_t frame_ = 0;
    int fontGeneration_ = -1;
    int drawCalls_ = 0;
    std::size_t quads_ = 0;
};

}  // namespace talon

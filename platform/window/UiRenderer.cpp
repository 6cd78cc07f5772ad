/*
 * Turns the interface into one list of textured triangles per frame and draws it with as few
 * texture changes as the order allows. A frame runs begin, then drawCanvases and any direct calls
 * to the drawing primitives, then end; only end draws the triangles. drawCanvases gathers the
 * shown elements as items, sorts them back to front and hands each to its registered drawing,
 * which calls back into rect, picture, text or line. These all end in quad, which appends to the
 * shared vertex and segment lists. Text layouts are kept between frames, because wrapping and
 * fitting measure every word.
 */
#include "platform/window/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Sprite.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/MinimapItem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/window/ElementDrawings.h"
#include "platform/window/FontAtlas.h"
#include "platform/window/GlProgram.h"
#include "platform/window/TextureCache.h"
#include "platform/window/TouchControlLook.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace talon {
namespace {

// Maps the reference frame to clip space: x 0 becomes -1, 960 becomes 0 and 1920 becomes 1, with y
// likewise over 1080. The viewport then stretches that to the window, so positions never need the
// window's size.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 positionUv;
layout(location = 1) in vec4 color;
layout(location = 2) in float alphaOnly;
out vec2 uv;
out vec4 tint;
out float fromAlpha;
void main() {
    uv = positionUv.zw;
    tint = color;
    fromAlpha = alphaOnly;
    gl_Position = vec4(positionUv.x / 960.0 - 1.0, positionUv.y / 540.0 - 1.0, 0.0, 1.0);
}
)";

// Glyph quads read only the red channel, as coverage that scales the tint's alpha. Other quads
// multiply the whole picture by the tint. The choice is made per vertex, so both kinds share one
// program.
const char* kFragment = R"(#version 330 core
in vec2 uv;
in vec4 tint;
in float fromAlpha;
uniform sampler2D picture;
out vec4 fragment;
void main() {
    vec4 t = texture(picture, uv);
    fragment = fromAlpha > 0.5 ? vec4(tint.rgb, tint.a * t.r) : t * tint;
}
)";

constexpr Color kTextColor{1, 1, 1, 1};
constexpr Color kTextShadow{0, 0, 0, 0.55f};
// Serves as both the sweep interval and the age limit, so an unused layout lasts between 121 and
// 240 frames: one last seen in frame 120 survives the sweep at 240 and goes at 360.
constexpr std::uint64_t kLayoutKeepFrames = 120;
constexpr float kMostWorldScale = 1.5f;
// Beside a touch control drawn small, its key.
constexpr float kHintSize = 26;

}  // namespace

UiRenderer::UiRenderer(FontAtlas& font, TextureCache& textures) : UiRenderer(font, textures, ElementDrawings::standard()) {}

// Needs a current GL context. The font, textures and drawings are held by reference and must
// outlive the renderer.
UiRenderer::UiRenderer(FontAtlas& font, TextureCache& textures, const ElementDrawings& drawings)
    : font_(font),
      textures_(textures),
      drawings_(drawings) {
    program_ = std::make_unique<GlProgram>("interface", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // Must be bound before the attribute pointers are set, since each pointer records the buffer
    // bound at that moment. The buffer gets its storage in end().
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, alphaOnly)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Empties the queues but keeps their memory. A new font generation marks every layout stale
// through a width of -1, which no drawn rectangle can have, so each is measured again when next
// used.
void UiRenderer::begin(float pixelsPerUnit) {
    scale_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    vertices_.clear();
    segments_.clear();
    ++frame_;
    if (font_.generation() != fontGeneration_) {
        fontGeneration_ = font_.generation();
        for (auto& [text, layout] : layouts_) layout.width = -1;
    }
}

int UiRenderer::pixelSize(float size) const { return std::max(6, static_cast<int>(std::lround(size * scale_))); }

// Adds two triangles, a-b-e and a-e-d. The bottom edge gets v1 and the top edge v0, because y
// points up here while v0 belongs to the picture's top. A quad extends the last segment only if
// the texture is the same; reordering quads to merge more would change what covers what.
void UiRenderer::quad(GLuint texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                      bool alphaOnly) {
    if (segments_.empty() || segments_.back().texture != texture) segments_.push_back({texture, static_cast<GLsizei>(vertices_.size()), 0});
    const float f = alphaOnly ? 1.0f : 0.0f;
    const Vertex a{x0, y0, u0, v1, c.r, c.g, c.b, c.a, f}, b{x1, y0, u1, v1, c.r, c.g, c.b, c.a, f};
    const Vertex d{x0, y1, u0, v0, c.r, c.g, c.b, c.a, f}, e{x1, y1, u1, v0, c.r, c.g, c.b, c.a, f};
    for (const Vertex& v : {a, b, e, a, e, d}) vertices_.push_back(v);
    segments_.back().count += 6;
}

void UiRenderer::rect(const ScreenRect& r, Color color) {
    quad(textures_.white(), r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, color, false);
}

// Cuts the picture rather than squeezing it: at fill 0.25 a 200 wide rectangle draws 50 units
// showing the left quarter of the texture.
void UiRenderer::picture(const Sprite* sprite, const ScreenRect& r, float fill, Color color) {
    if (fill <= 0 || r.width <= 0) return;
    const GLuint texture = sprite ? textures_.get(sprite->texture()) : textures_.white();
    quad(texture, r.x, r.y, r.x + r.width * fill, r.y + r.height, 0, 0, fill, 1, color, false);
}

// Measures at the whole pixel size that line() will use, then converts back to reference units, so
// the width matches what is drawn even where the size was rounded or raised to 6 pixels.
float UiRenderer::measure(std::string_view utf8, float size) { return font_.measure(utf8, pixelSize(size)) / scale_; }

float UiRenderer::line(std::string_view utf8, Vec2 pen, float size, Color color) {
    const int px = pixelSize(size);
    const GLuint atlas = font_.texture();
    // The pen starts on a whole window pixel to keep glyphs sharp. At 0.75 pixels per unit, a pen
    // at 10 is pixel 7.5, which rounds to 8 and becomes 10.67 units. Only the start is rounded;
    // the advances are added as they are.
    float x = std::round(pen.x * scale_) / scale_;
    const float y = std::round(pen.y * scale_) / scale_;
    for (std::size_t at = 0; at < utf8.size();) {
        // nextCodePoint moves `at` forward, which is why the loop has no step of its own.
        const Glyph& g = font_.glyph(FontAtlas::nextCodePoint(utf8, at), px);
        if (g.width > 0) {
            const float x0 = x + g.left / scale_, y1 = y + g.top / scale_;
            quad(atlas, x0, y1 - g.height / scale_, x0 + g.width / scale_, y1, g.u0, g.v0, g.u1, g.v1, color, true);
        }
        x += g.advance / scale_;
    }
    return x;
}

// Returns the stored layout while the string, rectangle size and scale are unchanged. The Text's
// address is only a key and is never followed from here, and the string is compared too, so
// another Text at the same address cannot get wrong lines.
const UiRenderer::Layout& UiRenderer::layoutOf(const Text& text, const ScreenRect& r) {
    Layout& l = layouts_[&text];
    l.seen = frame_;
    if (l.text == text.text && l.width == r.width && l.height == r.height && l.scale == scale_) return l;
    l.text = text.text;
    l.width = r.width;
    l.height = r.height;
    l.scale = scale_;
    const float maxWidth = r.width * 0.94f;
    // The first size tried is 0.75 of the height up to 40 units and 18 plus 0.3 of it beyond: 30
    // for a height of 40, 48 for 100, at most 64. Each retry takes off a tenth. The first size at
    // or below 12 is accepted even if the text still does not fit, which ends the loop.
    for (l.size = std::clamp(std::min(r.height * 0.75f, 18.0f + r.height * 0.3f), 14.0f, 64.0f);; l.size *= 0.9f) {
        l.lines.clear();
        const int px = pixelSize(l.size);
        const float space = font_.glyph(U' ', px).advance / scale_;
        std::size_t start = 0;
        // `<=` lets an empty paragraph after a final line break still count as a line.
        while (start <= l.text.size()) {
            // One paragraph (up to a line break), wrapped at spaces.
            std::size_t end = l.text.find('\n', start);
            if (end == std::string::npos) end = l.text.size();
            std::size_t lineStart = start, word = start;
            float width = 0;
            while (word < end) {
                std::size_t wordEnd = l.text.find(' ', word);
                // The next space may lie in a later paragraph, so the word is cut at this one's
                // end.
                if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
                const float w = font_.measure(std::string_view(l.text).substr(word, wordEnd - word), px) / scale_;
                // A word wider than the limit still gets a line of its own, since words are never
                // split. The line that closes ends at word - 1, leaving out the space before the
                // new word.
                if (width > 0 && width + space + w > maxWidth) {
                    l.lines.emplace_back(static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(word - 1 - lineStart));
                    lineStart = word;
                    width = w;
                } else {
                    width += (width > 0 ? space : 0) + w;
                }
                word = wordEnd + 1;
            }
            l.lines.emplace_back(static_cast<std::uint32_t>(lineStart), static_cast<std::uint32_t>(end - lineStart));
            start = end + 1;
        }
        const float height = static_cast<float>(l.lines.size()) * font_.lineHeight(px) / scale_;
        // Both directions must fit. The lines are measured again because an unsplit long word can
        // be wider than the limit despite the wrapping.
        bool fits = height <= r.height * 0.96f;
        for (const auto& [offset, length] : l.lines)
            fits = fits && font_.measure(std::string_view(l.text).substr(offset, length), px) / scale_ <= maxWidth;
        if (fits || l.size <= 12.0f) break;
    }
    return l;
}

void UiRenderer::text(const Text& text, const ScreenRect& r) {
    if (text.text.empty() || r.width <= 0 || r.height <= 0) return;
    const Layout& l = layoutOf(text, r);
    const int px = pixelSize(l.size);
    const float lineHeight = font_.lineHeight(px) / scale_;
    const float ascent = l.size * 0.76f;
    const float block = static_cast<float>(l.lines.size()) * lineHeight;
    // Centres the block of lines and finds the first baseline. For one line of size 30 with line
    // height 36 in a rectangle at y 0, 40 high, this is 20 + 18 - 6.6 - 20.98, about 10.4. Later
    // lines subtract the line height, as y points up.
    float baseline = r.y + r.height / 2 + block / 2 - (lineHeight - ascent) / 2 - ascent * 0.92f;
    const float shadow = std::max(1.5f, l.size * 0.06f);
    for (const auto& [offset, length] : l.lines) {
        const std::string_view s = std::string_view(l.text).substr(offset, length);
        const float x = r.x + (r.width - font_.measure(s, px) / scale_) / 2;
        // The shadow goes first because whatever is queued later covers it.
        line(s, {x + shadow, baseline - shadow}, l.size, kTextShadow);
        line(s, {x, baseline}, l.size, kTextColor);
        baseline -= lineHeight;
    }
}

void UiRenderer::drawElement(const Item& item, Vec2 pointer, bool held) {
    if (drawings_.draw(*this, *item.element, {item.rect, pointer, held, item.alpha})) {
        if (item.hint && !item.hint->empty()) {
            // Beside the control, on whichever side the screen has room.
            const ScreenRect& r = item.rect;
            const float width = measure(*item.hint, kHintSize);
            // A control at x 1800, 60 wide, with a hint 50 wide would end at 1918, past the limit
            // of 1910, so the hint starts at 1742 on the left instead.
            const float x = r.x + r.width + 8 + width < 1910 ? r.x + r.width + 8 : r.x - 8 - width;
            line(*item.hint, {x, r.y + r.height / 2 - kHintSize * 0.35f}, kHintSize, {1, 1, 1, 0.9f});
        }
        return;
    }
    const std::string& type = item.element->typeName();
    // insert reports whether the name is new, which keeps the log to one message per type instead
    // of one per frame.
    if (undrawnTypes_.insert(type).second)
        Log::error("Interface element type \"" + type + "\" has no drawing in the window: it is not drawn");
}

void UiRenderer::collect(const UiElement& element, int& sequence) {
    const Canvas* canvas = element.canvas();
    if (!canvas) return;
    const Canvas& root = canvas->rootCanvas();
    if (!root.worldSpace) {
        Item item{&element, element.rect, false, static_cast<float>(canvas->sortingCanvas().sortingOrder), sequence++};
        if (compactKeys_)
            if (const TouchControlLook::Control control = TouchControlLook::controlOf(element, *compactKeys_); control.object) {
                // Only the item's copy of the rectangle shrinks; the element's own stays as it is.
                item.rect = TouchControlLook::shrink(element.rect, control.rect);
                item.alpha = TouchControlLook::kAlpha;
                // Only an image on the control's own object carries the hint, so a label inside
                // the control does not draw it again.
                if (control.object == &element.object() && dynamic_cast<const UiImage*>(&element)) item.hint = control.hint;
            }
        items_.push_back(item);
        return;
    }
    // At its place in the world, parallel to the screen: a rectangle whose size shrinks with
    // the distance, as the camera sees it.
    const Camera* camera = Camera::showing();
    if (!camera) return;
    const Vec3 at = camera->WorldToScreenPoint(root.object().position());
    // Skips canvases behind the camera or nearer than its near plane, which also keeps the
    // division below away from zero depth.
    if (at.z <= camera->nearClip) return;
    const float halfHeight = camera->orthographic ? camera->orthographicSize : std::tan(glm::radians(camera->fieldOfView) / 2) * at.z;
    // Close to the camera (a carried body's prompt in the eat camera) it would fill the screen:
    // it grows no larger than kMostWorldScale times its size in reference pixels.
    const float k = std::min(kReferenceResolution.y / 2 / halfHeight / root.pixelsPerMetre(), kMostWorldScale);
    const ScreenRect& r = element.rect;
    items_.push_back({&element, {at.x + r.x * k, at.y + r.y * k, r.width * k, r.height * k}, true, -at.z, sequence++});
}

void UiRenderer::collectIcons(const Minimap& map, int order, int& sequence) {
    // The icons show inside the round map picture on the map's object.
    const UiImage* picture = map.object().getComponent<UiImage>();
    if (!picture || !picture->isShown()) return;
    const ScreenRect& area = picture->rect;
    const Vec2 centre(area.x + area.width / 2, area.y + area.height / 2);
    const float radius = std::min(area.width, area.height) / 2;
    for (const Ref<MinimapItem>& item : map.items()) {
        const UiElement* icon = item ? item->icon.get() : nullptr;
        // An icon under a canvas is drawn with it.
        if (!icon || !item->isActiveAndEnabled() || !icon->isActiveAndEnabled() || icon->canvas()) continue;
        const ScreenRect& r = icon->rect;
        // Treats the icon as a circle as wide as its longer side and drops it unless that lies
        // within the map's circle: with radius 100, an icon of 20 shows up to 90 from the centre.
        if (glm::distance(Vec2(r.x + r.width / 2, r.y + r.height / 2), centre) > radius - std::max(r.width, r.height) / 2) continue;
        items_.push_back({icon, r, false, static_cast<float>(order), sequence++});
    }
}

void UiRenderer::drawCanvases(const Engine& engine, Vec2 pointer, bool held) {
    items_.clear();
    int sequence = 0;
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (const auto* e = dynamic_cast<const UiElement*>(c.get())) {
                if (e->isShown()) collect(*e, sequence);
            } else if (const auto* map = dynamic_cast<const Minimap*>(c.get()); map && map->isActiveAndEnabled()) {
                if (const Canvas* canvas = map->canvas()) collectIcons(*map, canvas->sortingCanvas().sortingOrder, sequence);
            }
        }
    });
    // Hierarchy order among equals; std::sort on every key, since a stable sort takes a buffer.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.inWorld != b.inWorld) return a.inWorld;
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const Item& item : items_) drawElement(item, pointer, held);
    if (frame_ % kLayoutKeepFrames == 0) {
        std::erase_if(layouts_, [&](const auto& entry) { return frame_ - entry.second.seen > kLayoutKeepFrames; });
        textures_.dropUnused();
    }
}

// Depth testing and culling are left off afterwards, so later 3D drawing must turn them on again.
// The queues stay filled until the next begin().
void UiRenderer::end() {
    drawCalls_ = 0;
    quads_ = vertices_.size() / 6;
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->use();
    glUniform1i(program_->uniform("picture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    // Grows to at least double, so a slowly growing interface does not resize each frame: 1000
    // bytes with 1100 needed becomes 2000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Asking for new storage each frame lets the driver keep the old one for draws still in
    // progress, instead of waiting for them before the upload.
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    for (const Segment& s : segments_) {
        glBindTexture(GL_TEXTURE_2D, s.texture);
        glDrawArrays(GL_TRIANGLES, s.first, s.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace talon

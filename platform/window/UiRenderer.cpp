#include "platform/window/UiRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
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
constexpr std::uint64_t kLayoutKeepFrames = 120;

Color times(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// How a control's picture shows its state.
constexpr float kHintSize = 26;

Color stateTint(const SceneObject& object, const ScreenRect& r, Vec2 pointer, bool held, Color base) {
    const Selectable* control = nullptr;
    for (const auto& c : object.components())
        if ((control = dynamic_cast<const Selectable*>(c.get()))) break;
    if (!control) return base;
    if (!control->interactable) return {base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, base.a * 0.7f};
    if (!r.contains(pointer)) return base;
    return held ? times(base, 0.72f) : times(base, 1.12f);
}

}  // namespace

UiRenderer::UiRenderer(FontAtlas& font, TextureCache& textures) : font_(font), textures_(textures) {
    program_ = std::make_unique<GlProgram>("interface", kVertex, kFragment);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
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

float UiRenderer::measure(std::string_view utf8, float size) { return font_.measure(utf8, pixelSize(size)) / scale_; }

float UiRenderer::line(std::string_view utf8, Vec2 pen, float size, Color color) {
    const int px = pixelSize(size);
    const GLuint atlas = font_.texture();
    float x = std::round(pen.x * scale_) / scale_;
    const float y = std::round(pen.y * scale_) / scale_;
    for (std::size_t at = 0; at < utf8.size();) {
        const Glyph& g = font_.glyph(FontAtlas::nextCodePoint(utf8, at), px);
        if (g.width > 0) {
            const float x0 = x + g.left / scale_, y1 = y + g.top / scale_;
            quad(atlas, x0, y1 - g.height / scale_, x0 + g.width / scale_, y1, g.u0, g.v0, g.u1, g.v1, color, true);
        }
        x += g.advance / scale_;
    }
    return x;
}

const UiRenderer::Layout& UiRenderer::layoutOf(const Text& text, const ScreenRect& r) {
    Layout& l = layouts_[&text];
    l.seen = frame_;
    if (l.text == text.text && l.width == r.width && l.height == r.height && l.scale == scale_) return l;
    l.text = text.text;
    l.width = r.width;
    l.height = r.height;
    l.scale = scale_;
    const float maxWidth = r.width * 0.94f;
    for (l.size = std::clamp(std::min(r.height * 0.75f, 18.0f + r.height * 0.3f), 14.0f, 64.0f);; l.size *= 0.9f) {
        l.lines.clear();
        const int px = pixelSize(l.size);
        const float space = font_.glyph(U' ', px).advance / scale_;
        std::size_t start = 0;
        while (start <= l.text.size()) {
            // One paragraph (up to a line break), wrapped at spaces.
            std::size_t end = l.text.find('\n', start);
            if (end == std::string::npos) end = l.text.size();
            std::size_t lineStart = start, word = start;
            float width = 0;
            while (word < end) {
                std::size_t wordEnd = l.text.find(' ', word);
                if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
                const float w = font_.measure(std::string_view(l.text).substr(word, wordEnd - word), px) / scale_;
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
        bool fits = height <= r.height * 0.96f;
        for (const auto& [offset, length] : l.lines)
            fits = fits && font_.measure(std::string_view(l.text).substr(offset, length), px) / scale_ <= maxWidth;
        if (fits || l.size <= 12.0f) break;
    }
    return l;
}

void UiRenderer::drawText(const Text& text, const ScreenRect& r) {
    if (text.text.empty() || r.width <= 0 || r.height <= 0) return;
    const Layout& l = layoutOf(text, r);
    const int px = pixelSize(l.size);
    const float lineHeight = font_.lineHeight(px) / scale_;
    const float ascent = l.size * 0.76f;
    const float block = static_cast<float>(l.lines.size()) * lineHeight;
    float baseline = r.y + r.height / 2 + block / 2 - (lineHeight - ascent) / 2 - ascent * 0.92f;
    const float shadow = std::max(1.5f, l.size * 0.06f);
    for (const auto& [offset, length] : l.lines) {
        const std::string_view s = std::string_view(l.text).substr(offset, length);
        const float x = r.x + (r.width - font_.measure(s, px) / scale_) / 2;
        line(s, {x + shadow, baseline - shadow}, l.size, kTextShadow);
        line(s, {x, baseline}, l.size, kTextColor);
        baseline -= lineHeight;
    }
}

void UiRenderer::drawElement(const UiElement& element, Vec2 pointer, bool held) {
    ScreenRect r = element.rect;
    const TouchControlLook::Control touchOnly =
        compactKeys_ ? TouchControlLook::controlOf(element, *compactKeys_) : TouchControlLook::Control{};
    if (touchOnly.object) r = TouchControlLook::shrink(r, touchOnly.rect);
    if (const auto* image = dynamic_cast<const UiImage*>(&element)) {
        const float fill = image->fillAmount();
        if (fill <= 0 || r.width <= 0) return;
        Color c = stateTint(element.object(), element.rect, pointer, held, image->color);
        if (touchOnly.object) c.a *= TouchControlLook::kAlpha;
        const GLuint texture = image->sprite ? textures_.get(image->sprite->texture()) : textures_.white();
        quad(texture, r.x, r.y, r.x + r.width * fill, r.y + r.height, 0, 0, fill, 1, c, false);
        if (touchOnly.object == &element.object() && !touchOnly.hint->empty()) {
            // Beside the control, on whichever side the screen has room.
            const float width = measure(*touchOnly.hint, kHintSize);
            const float x = r.x + r.width + 8 + width < 1910 ? r.x + r.width + 8 : r.x - 8 - width;
            line(*touchOnly.hint, {x, r.y + r.height / 2 - kHintSize * 0.35f}, kHintSize, {1, 1, 1, 0.9f});
        }
    } else if (const auto* text = dynamic_cast<const Text*>(&element)) {
        drawText(*text, r);
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(&element)) {
        const float side = std::min(r.height, 64.0f);
        const ScreenRect box{r.x + 8, r.y + (r.height - side) / 2, side, side};
        const Color frame = toggle->interactable ? Color{1, 1, 1, 0.95f} : Color{0.6f, 0.6f, 0.6f, 0.7f};
        rect(box, frame);
        rect({box.x + 4, box.y + 4, side - 8, side - 8}, {0.12f, 0.16f, 0.22f, 0.95f});
        if (toggle->isOn()) rect({box.x + side * 0.25f, box.y + side * 0.25f, side * 0.5f, side * 0.5f}, {0.35f, 0.85f, 0.4f, 1});
    } else if (const auto* slider = dynamic_cast<const Slider*>(&element)) {
        const float span = slider->maxValue() - slider->minValue();
        const float t = span > 0 ? std::clamp((slider->value() - slider->minValue()) / span, 0.0f, 1.0f) : 0.0f;
        const float h = std::min(r.height * 0.3f, 18.0f);
        const float y = r.y + (r.height - h) / 2;
        rect({r.x, y, r.width, h}, {0.08f, 0.1f, 0.14f, 0.85f});
        rect({r.x, y, r.width * t, h}, {0.95f, 0.75f, 0.25f, 1});
        const float knob = std::min(r.height, 56.0f);
        rect({r.x + r.width * t - knob / 2, r.y + (r.height - knob) / 2, knob, knob}, {1, 1, 1, 1});
    }
}

void UiRenderer::drawCanvases(const Engine& engine, Vec2 pointer, bool held) {
    items_.clear();
    int sequence = 0;
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            const auto* e = dynamic_cast<const UiElement*>(c.get());
            if (!e || !e->isShown()) continue;
            const Canvas* canvas = e->canvas();
            if (!canvas) continue;
            items_.push_back({e, canvas->sortingCanvas().sortingOrder, sequence++});
        }
    });
    // Hierarchy order among equals; std::sort on both keys, since a stable sort takes a buffer.
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.sequence < b.sequence; });
    for (const Item& item : items_) drawElement(*item.element, pointer, held);
    if (frame_ % kLayoutKeepFrames == 0) {
        std::erase_if(layouts_, [&](const auto& entry) { return frame_ - entry.second.seen > kLayoutKeepFrames; });
        textures_.dropUnused();
    }
}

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
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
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

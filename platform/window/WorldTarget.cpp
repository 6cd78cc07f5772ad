/*
 * Draws the world into a small framebuffer with its own colour and depth storage, then stretches
 * the colour over the window's framebuffer. A frame calls begin, draws, then calls end. Storage is
 * reallocated only when the scaled size changes, and end copies from the size that begin left.
 */
#include "platform/window/WorldTarget.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>

namespace talon {

WorldTarget::~WorldTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
}

void WorldTarget::resize(int width, int height) {
    // The GL names are made once, on the first begin; later resizes only replace the storage
    // behind them.
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
}

void WorldTarget::begin(int width, int height) {
    // Rounds to the nearest pixel but keeps at least one: a width of 1281 gives 640.5, so 641, and
    // 0 gives 1.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * kScale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * kScale)));
    if (w != width_ || h != height_) resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    glClearColor(0.02f, 0.02f, 0.03f, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void WorldTarget::end(int x, int y, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, since GL accepts GL_LINEAR for colour alone; the window's depth
    // buffer stays as it was.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, width, height);
}

}  // namespace talon

/*
 * Fixes the reference frame's size and holds the requested orientation, which starts from and is
 * reset to the same constant.
 */
#include "platform/render/Screen.h"

#include "platform/core/RunReset.h"

namespace talon {
namespace {

constexpr ScreenOrientation kStartOrientation = ScreenOrientation::LandscapeLeft;
RunReset resetOrientation([] { Screen::orientation = kStartOrientation; });

}  // namespace

ScreenOrientation Screen::orientation = kStartOrientation;

int Screen::width() { return 1920; }

int Screen::height() { return 1080; }

}  // namespace talon

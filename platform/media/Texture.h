#pragma once

#include "platform/media/Image.h"
#include "platform/media/PngLimits.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace talon {

/// A named picture the UI and effects draw from; pixels are 8-bit RGBA, rows top to bottom.
/// Shared, immutable once made.
class Texture {
public:
    /// Takes the pixels of `image`. Throws MediaError naming the texture when the image is
    /// inconsistent.
    static std::shared_ptr<Texture> fromImage(std::string name, Image image);
    /// Decodes PNG bytes. Throws MediaError whose message starts with the texture name.
    static std::shared_ptr<Texture> fromPng(const std::string& name, std::span<const std::uint8_t> png, PngLimits limits = {});

    const std::string& name() const { return name_; }
    /// Pixels across.
    int width() const { return image_.width; }
    /// Pixels down.
    int height() const { return image_.height; }
    /// width * height * 4 bytes of RGBA.
    const std::vector<std::uint8_t>& pixels() const { return image_.rgba; }

private:
    Texture(std::string name, Image image) : name_(std::move(name)), image_(std::move(image)) {}

    std::string name_;
    Image image_;
};

}  // namespace talon

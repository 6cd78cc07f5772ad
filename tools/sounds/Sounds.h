#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talon::sounds {

/// Sample rate of the drawn sounds, per second.
inline constexpr int kRate = 22050;

/// One clip of `content/sounds.json` as audio: its name and mono 16-bit samples at kRate.
struct Sound {
    std::string name;
    std::vector<std::int16_t> samples;
};

/// Every clip the content names, synthesised from code (sweeps, noise, envelopes): the eagle's
/// screeches, the strike, flesh and stone hits, the bird hurt, the menu's and the level's
/// music, the wind and the lake's water and birds (loops that start over without a click). The same code always makes the
/// same samples.
std::vector<Sound> makeAll();

/// The bytes of a WAV file (PCM, mono, 16-bit) holding `samples`.
std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples);

}  // namespace talon::sounds

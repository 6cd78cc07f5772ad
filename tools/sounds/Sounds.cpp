#include "tools/sounds/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace talon::sounds {
namespace {

// Deterministic noise: the same sequence on every machine.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// `seconds` of the signal `at(t)` (t in seconds, -1..1), as samples.
std::vector<std::int16_t> render(float seconds, const std::function<float(float)>& at) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float v = std::clamp(at(static_cast<float>(i) / kRate), -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(v * 30000));
    }
    return out;
}

// Rises in `attack` seconds, then falls away exponentially with time constant `decay`.
float envelope(float t, float attack, float decay) { return t < attack ? t / attack : std::exp(-(t - attack) / decay); }

// A raptor's cry: a falling whistle with a rough edge, warbling slightly.
std::vector<std::int16_t> screech(float seconds, float from, float to) {
    Noise noise;
    float phase = 0;
    return render(seconds, [=, &noise, &phase](float t) mutable {
        const float f = from + (to - from) * (t / seconds) + 40 * std::sin(t * 2 * std::numbers::pi_v<float> * 9);
        phase += 2 * std::numbers::pi_v<float> * f / kRate;
        const float tone = std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * noise.next();
        return 0.5f * tone * envelope(t, 0.04f, seconds * 0.45f);
    });
}

// A short burst of noise through a one-pole low-pass: lower `smooth` is duller.
std::vector<std::int16_t> thud(float seconds, float smooth, float tone, float decay) {
    Noise noise;
    float low = 0, phase = 0;
    return render(seconds, [=, &noise, &low, &phase](float t) mutable {
        low += smooth * (noise.next() - low);
        phase += 2 * std::numbers::pi_v<float> * tone / kRate;
        return (0.9f * low + 0.4f * std::sin(phase)) * envelope(t, 0.004f, decay);
    });
}

// Air torn by wings: noise whose brightness rises and falls.
std::vector<std::int16_t> whoosh(float seconds) {
    Noise noise;
    float low = 0;
    return render(seconds, [=, &noise, &low](float t) mutable {
        const float shape = std::sin(std::numbers::pi_v<float> * t / seconds);
        low += (0.05f + 0.4f * shape) * (noise.next() - low);
        return 0.8f * low * shape;
    });
}

void put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<Sound> makeAll() {
    return {
        {"screech", screech(1.2f, 2600, 1500)},
        {"screech2", screech(1.0f, 3000, 2000)},
        {"flesh", thud(0.4f, 0.08f, 90, 0.08f)},
        {"stone", thud(0.3f, 0.6f, 420, 0.04f)},
        {"strike", whoosh(0.8f)},
        {"hurt", screech(0.5f, 900, 500)},
    };
}

std::vector<std::uint8_t> wav(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    for (char c : std::string("RIFF")) out.push_back(static_cast<std::uint8_t>(c));
    put(out, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kRate, 4);
    put(out, kRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    put(out, data, 4);
    for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace talon::sounds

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

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// A loop without a click where it starts over: `seconds` of `at`, whose last `overlap` seconds
// are faded into its first ones.
std::vector<std::int16_t> seamless(float seconds, float overlap, const std::function<float(float)>& at) {
    std::vector<float> body(static_cast<std::size_t>((seconds + overlap) * kRate));
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = at(static_cast<float>(i) / kRate);
    const std::size_t length = static_cast<std::size_t>(seconds * kRate), fade = body.size() - length;
    for (std::size_t i = 0; i < fade; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(fade);
        body[i] = body[i] * t + body[length + i] * (1 - t);
    }
    return render(seconds, [&](float t) { return body[std::min(body.size() - 1, static_cast<std::size_t>(t * kRate))]; });
}

// The frequency of a note, semitones from A4.
float note(int semitones) { return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f); }

// Calm music: a soft pad on each chord of `chords` (semitones from A4, one chord a bar) under a
// plucked pentatonic line; every note ends inside the loop, so it starts over cleanly.
std::vector<std::int16_t> music(float barSeconds, const std::vector<std::vector<int>>& chords, const std::vector<int>& line,
                                float brightness) {
    const float seconds = barSeconds * static_cast<float>(chords.size());
    const float step = barSeconds / 8;
    return render(seconds, [=](float t) {
        const std::size_t bar = std::min(chords.size() - 1, static_cast<std::size_t>(t / barSeconds));
        const float inBar = t - static_cast<float>(bar) * barSeconds;
        const float swell = std::min({1.0f, inBar / 0.6f, (barSeconds - inBar) / 0.6f});
        float pad = 0;
        for (int n : chords[bar])
            pad += std::sin(kTau * note(n - 12) * t) + 0.3f * std::sin(kTau * note(n) * t + 0.3f * std::sin(kTau * 0.5f * t));
        float pluck = 0;
        const auto index = static_cast<std::size_t>(t / step);
        for (std::size_t k = index >= 2 ? index - 2 : 0; k <= index; ++k) {
            const int n = line[k % line.size()];
            if (n < -48) continue;  // a rest
            const float since = t - static_cast<float>(k) * step;
            const float left = seconds - static_cast<float>(k) * step;
            if (since < 0 || since > left) continue;
            const float f =
                note(n + chords[std::min(chords.size() - 1, static_cast<std::size_t>(static_cast<float>(k) * step / barSeconds))][0] + 12);
            const float fade = std::min(1.0f, (left - since) / 0.05f);
            pluck += (std::sin(kTau * f * since) + brightness * std::sin(2 * kTau * f * since)) * envelope(since, 0.006f, 0.35f) * fade;
        }
        return 0.07f * pad * swell + 0.22f * pluck;
    });
}

// Wind: noise through a low-pass that opens and closes slowly, in gusts.
std::vector<std::int16_t> wind(float seconds) {
    Noise noise;
    float low = 0, lower = 0;
    return seamless(seconds, 0.8f, [&](float t) {
        const float gust = 0.5f + 0.3f * std::sin(kTau * t / seconds * 2) + 0.2f * std::sin(kTau * t / seconds * 5 + 1);
        low += (0.02f + 0.08f * gust) * (noise.next() - low);
        lower += 0.3f * (low - lower);
        return 2.2f * lower * (0.6f + 0.4f * gust);
    });
}

// Water lapping at a shore: slow swells of dull noise with a few small bright drips.
std::vector<std::int16_t> water(float seconds) {
    Noise noise;
    float low = 0;
    return seamless(seconds, 0.6f, [&](float t) {
        const float swell = 0.55f + 0.45f * std::sin(kTau * t / seconds * 3);
        low += 0.06f * (noise.next() - low);
        float drips = 0;
        for (float at : {0.7f, 1.9f, 2.6f, 3.4f}) {
            const float since = t - at * seconds / 4;
            if (since >= 0 && since < 0.12f) drips += std::sin(kTau * (900 + 2500 * since) * since) * envelope(since, 0.002f, 0.03f);
        }
        return 1.6f * low * swell + 0.12f * drips;
    });
}

// Songbirds in the trees: short rising and falling chirps in phrases, with silence between.
std::vector<std::int16_t> birdsong(float seconds) {
    struct Chirp {
        float at, from, to, length;
    };
    const std::vector<Chirp> chirps = {{0.3f, 3200, 4200, 0.09f}, {0.45f, 3300, 4300, 0.09f}, {0.6f, 4400, 3000, 0.14f},
                                       {1.9f, 2600, 3600, 0.2f},  {2.2f, 3600, 2800, 0.12f},  {3.6f, 5000, 4200, 0.06f},
                                       {3.7f, 5000, 4200, 0.06f}, {3.8f, 5000, 4200, 0.06f},  {3.9f, 4800, 3500, 0.16f},
                                       {5.0f, 3000, 3900, 0.12f}, {5.2f, 3900, 3100, 0.12f}};
    return render(seconds, [=](float t) {
        float v = 0;
        for (const Chirp& c : chirps) {
            const float since = t - c.at;
            if (since < 0 || since > c.length) continue;
            const float u = since / c.length;
            const float f = c.from + (c.to - c.from) * u;
            v += std::sin(kTau * (c.from + 0.5f * (f - c.from)) * since) * std::sin(std::numbers::pi_v<float> * u);
        }
        return 0.35f * v;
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
        // A minor pentatonic line over i - VI - III - VII in A, and a slower one in D for the level.
        {"music_menu",
         music(2.0f, {{0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}, {-9, -5, -2}, {-2, 2, 5}},
               {0, 3, 5, 7, 10, 7, 5, -99, 3, 5, 7, 12, 10, -99, 7, -99}, 0.25f)},
        {"music_level",
         music(2.4f, {{-7, -4, 0}, {-11, -7, -4}, {-2, 2, 5}, {-9, -5, -2}, {-7, -4, 0}, {-14, -11, -7}},
               {0, -99, 7, -99, 5, 3, -99, -99, 0, 3, -99, 5, 7, -99, -99, -99}, 0.1f)},
        {"wind", wind(4.0f)},
        {"water", water(4.0f)},
        {"birdsong", birdsong(6.0f)},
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

/*
 * Turns "sound" trace records into voices and mixes them into the SDL device's stereo float
 * stream. mix runs on SDL's audio thread, which holds the device lock during the callback; the
 * other methods take that lock whenever they touch voices_, paused_ or volume_. Clips, tracked
 * speeds, the listener's position and the player's volumes are not read by mix and need no lock.
 * noteTrace adds and removes voices and sets their first gain; frame then has to run regularly to
 * keep the gain of playing sources up to date.
 */
#include "platform/window/AudioOutput.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace talon {
namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints each failed step of opening a device (eight lines where there is no
// sound card) before SDL can say what failed; the one line SDL's answer gives is enough. SDL
// loads the library at run time, so it is reached the same way, and only when installed.
void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Static, so the library is opened once per process; it is never closed, because ALSA keeps
    // the pointer to the handler.
    static void* const library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"))) setHandler(&ignoreAlsaError);
}

}  // namespace

AudioOutput::AudioOutput(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        missingDevice_ = std::string("No audio output: ") + SDL_GetError();
        Log::info(missingDevice_);
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::mix;
    want.userdata = this;
    // Only the frequency may differ from the request, so mix can count on stereo floats. The rate
    // obtained goes into rate_, to which load converts each clip.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        missingDevice_ = std::string("No audio output: ") + SDL_GetError();
        Log::info(missingDevice_);
        // The destructor returns early when device_ is 0, so the subsystem has to be shut down
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    // Closing ends the callbacks, which reach the members through `this`, before those members are
    // destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::size_t AudioOutput::voices() const {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const std::size_t n = voices_.size();
    SDL_UnlockAudioDevice(device_);
    return n;
}

std::shared_ptr<const AudioOutput::Samples> AudioOutput::load(const std::string& clip) {
    if (auto it = clips_.find(clip); it != clips_.end()) return it->second;
    // A clip that failed once is not looked for again, which keeps it to one log line.
    if (missing_.contains(clip)) return nullptr;
    const std::filesystem::path file = contentDir_ / "sounds" / (clip + ".wav");
    SDL_AudioSpec spec{};
    std::uint8_t* data = nullptr;
    std::uint32_t length = 0;
    if (!std::filesystem::exists(file) || !SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
        missing_.insert(clip);
        Log::info("Sound clip \"" + clip + "\" has no audio (sounds/" + clip + ".wav): it plays silent");
        return nullptr;
    }
    // Converted once to the device's rate, kept as 16-bit samples of the file's own channels (at
    // most two): a quarter of float stereo for the mono clips, and the mix reads them as they are.
    SDL_AudioCVT cvt;
    auto samples = std::make_shared<Samples>();
    samples->channels = spec.channels >= 2 ? 2 : 1;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, static_cast<Uint8>(samples->channels), rate_) >= 0) {
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
            // Cut to whole frames: 22 bytes of stereo are 11 samples, of which 10 are kept, or 5
            // frames.
            samples->pcm.resize(bytes / sizeof(std::int16_t) / samples->channels * samples->channels);
            std::memcpy(samples->pcm.data(), buffer.data(), samples->pcm.size() * sizeof(std::int16_t));
        }
    }
    SDL_FreeWAV(data);
    // An empty clip must not become a voice: mix sends a looping one back to frame 0 and reads
    // there, which needs at least one frame.
    if (samples->pcm.empty()) {
        missing_.insert(clip);
        Log::info("Sound clip \"" + clip + "\": sounds/" + clip + ".wav cannot be read: it plays silent");
        return nullptr;
    }
    clips_.emplace(clip, samples);
    return samples;
}

void AudioOutput::noteTrace(std::string_view type, const nlohmann::json& fields, const Engine& engine) {
    if (type != "sound" || device_ == 0) return;
    const std::string path = fields.value("object", "");
    const std::string action = fields.value("action", "");
    const std::string clip = fields.value("clip", "");
    SDL_LockAudioDevice(device_);
    // "play" ends the source's earlier voice just as "stop" does, so a restart does not overlap
    // itself. The lock is dropped before load, whose file reading would hold up the audio thread.
    if (action != "one_shot") std::erase_if(voices_, [&](const Voice& v) { return v.source == path; });
    SDL_UnlockAudioDevice(device_);
    if (action == "stop") return;
    const SceneObject* object = engine.findPath(path);
    const AudioSource* source = object ? object->getComponent<AudioSource>() : nullptr;
    auto samples = load(clip);
    // A source muted at its start gets no voice at all, while one muted during play keeps its
    // voice, which runs on at gain 0 (see frame).
    if (!samples || !source || source->mute) return;
    const auto seen = tracked_.find(path);
    // Only a "play" voice carries its path, by which frame, loudness and a later "stop" find it. A
    // one-shot keeps this first gain to its end.
    Voice v{samples, 0, sourceGain(*source, seen == tracked_.end() ? nullptr : &seen->second), action == "play" && source->loop,
            action == "play" ? path : std::string()};
    SDL_LockAudioDevice(device_);
    voices_.push_back(std::move(v));
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::setVolumes(float music, float effects) {
    // Playing sources take up the new volumes at the next frame.
    music_ = music;
    effects_ = effects;
}

float AudioOutput::sourceGain(const AudioSource& source, const Tracked* tracked) const {
    float gain = source.volume * (source.music ? music_ : effects_);
    if (source.maxDistance > 0) {
        const float far = glm::length(source.object().position() - listener_) / source.maxDistance;
        // Full volume up to half of maxDistance, then a straight fade to nothing: with maxDistance
        // 40, a source 30 away has far 0.75 and a factor of 0.5.
        gain *= std::clamp(2.0f - 2.0f * far, 0.0f, 1.0f);
    }
    // Without a tracked speed the source starts silent; frame needs two sightings of it to measure
    // one.
    if (source.fullVolumeSpeed > 0) gain *= tracked ? std::clamp(tracked->speed / source.fullVolumeSpeed, 0.0f, 1.0f) : 0.0f;
    return gain;
}

float AudioOutput::loudness(const std::string& path) const {
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    float gain = 0;
    for (const Voice& v : voices_)
        if (v.source == path) gain = v.gain;
    SDL_UnlockAudioDevice(device_);
    return gain;
}

void AudioOutput::frame(const Engine& engine, float seconds) {
    if (device_ == 0) return;
    const bool pause = AudioListener::pause();
    const float volume = AudioListener::volume();
    if (const AudioListener* ear = listenerRef_.get())
        listener_ = ear->object().position();
    else
        engine.forEachObject([&](SceneObject& o) {
            // The first listener found is kept, and the scene is searched again only once the
            // reference is empty.
            if (AudioListener* found = o.getComponent<AudioListener>(); found && !listenerRef_) listenerRef_ = found;
        });
    std::vector<std::pair<std::string, float>>& gains = gains_;
    gains.clear();
    // Paths and gains are copied out under a short lock, so the scene lookups that follow do not
    // block the mixer.
    SDL_LockAudioDevice(device_);
    for (const Voice& v : voices_)
        if (!v.source.empty()) gains.emplace_back(v.source, v.gain);
    SDL_UnlockAudioDevice(device_);
    for (auto& [path, gain] : gains) {
        const SceneObject* object = engine.findPath(path);
        const AudioSource* source = object ? object->getComponent<AudioSource>() : nullptr;
        // A source that is no longer found leaves its voice at the gain copied above.
        if (!source) continue;
        Tracked& t = tracked_[path];
        const Vec3 now = source->object().position();
        // Moves the speed part of the way to the measured one, which smooths uneven frames: from 0
        // towards 10 in a 0.05 s frame it gains a fifth, 2. Frames of 0.25 s or more take the
        // measured speed whole.
        if (t.seen && seconds > 0) t.speed += (glm::length(now - t.position) / seconds - t.speed) * std::min(1.0f, seconds * 4);
        t.position = now;
        t.seen = true;
        gain = source->mute ? 0.0f : sourceGain(*source, &t);
    }
    // Matched by path, not by index, since mix may have removed finished voices while the lock was
    // free.
    SDL_LockAudioDevice(device_);
    paused_ = pause;
    volume_ = volume;
    for (Voice& v : voices_)
        for (const auto& [path, gain] : gains)
            if (v.source == path) v.gain = gain;
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::mix(void* self, std::uint8_t* stream, int bytes) {
    auto& out = *static_cast<AudioOutput*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(float);
    std::fill(samples, samples + count, 0.0f);
    // Silence is already written and no voice has advanced, so each resumes where it was held.
    if (out.paused_) return;
    for (Voice& v : out.voices_) {
        const Samples& clip = *v.samples;
        const std::size_t frames = clip.frames();
        const std::size_t right = clip.channels - 1;  // a mono clip's one sample goes to both sides
        // Brings 16-bit samples to -1..1: 16384 at gain 1 and volume 1 becomes 0.5.
        const float scale = v.gain * out.volume_ / 32768.0f;
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            if (v.at >= frames) {
                // A finished voice adds nothing to the rest of the block; a looping one wraps
                // inside it, without a gap.
                if (!v.loop) break;
                v.at = 0;
            }
            const std::int16_t* frame = clip.pcm.data() + v.at++ * clip.channels;
            samples[i] += static_cast<float>(frame[0]) * scale;
            samples[i + 1] += static_cast<float>(frame[right]) * scale;
        }
    }
    std::erase_if(out.voices_, [](const Voice& v) { return !v.loop && v.at >= v.samples->frames(); });
    // Voices add up and may pass full scale: two at 0.8 make 1.6, cut to 1.
    for (std::size_t i = 0; i < count; ++i) samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

}  // namespace talon

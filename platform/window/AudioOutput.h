#pragma once

#include "platform/audio/AudioListener.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

class AudioSource;
class Engine;

/// Plays the game's sounds through the default SDL audio device, following the run's sound
/// records: a source's "play" starts its clip from the beginning (looping when the source
/// loops) and its "stop" ends it, a "one_shot" plays a clip once over it, each at the source's
/// volume (nothing while muted), all scaled by the global volume and held
/// while the listener pauses. A playing source's loudness follows it every frame: fading with
/// its distance from the listener (`maxDistance`) and rising with its object's speed
/// (`fullVolumeSpeed`), under the player's music or effects volume.
///
/// A clip's audio is `sounds/NAME.wav` in the content folder, read on first use. A clip without
/// one is one log line and silence, as is a machine without an audio device.
class AudioOutput {
public:
    explicit AudioOutput(std::filesystem::path contentDir);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    /// Follows one trace record; `engine` finds the source a record names.
    void noteTrace(std::string_view type, const nlohmann::json& fields, const Engine& engine);
    /// Once a frame, `seconds` after the last: the listener's global volume and pause, and the
    /// loudness of every playing source from where it is and how fast it moves.
    void frame(const Engine& engine, float seconds);

    /// The player's own volumes of music and of the other sounds, 0..1, over the game's
    /// global volume.
    void setVolumes(float music, float effects);
    /// The loudness a voice of this source plays at now, before the global volume.
    float loudness(const std::string& path) const;

    /// Voices playing now.
    std::size_t voices() const;
    /// Whether a device is open.
    bool open() const { return device_ != 0; }
    /// Why none is ("No audio output: ..."), or empty.
    const std::string& missingDevice() const { return missingDevice_; }

private:
    struct Samples {
        std::vector<std::int16_t> pcm;  ///< at the device's rate, `channels` interleaved
        std::size_t channels = 1;  ///< 1 (mono, to both sides) or 2 (left, right)
        std::size_t frames() const { return pcm.size() / channels; }
    };
    struct Voice {
        std::shared_ptr<const Samples> samples;
        std::size_t at = 0;  ///< the next frame
        float gain = 1;
        bool loop = false;
        std::string source;  ///< the source's path; empty for one-shots
    };
    /// Where a playing source was last frame, for its speed.
    struct Tracked {
        Vec3 position{0.0f};
        float speed = 0;
        bool seen = false;
    };

    std::shared_ptr<const Samples> load(const std::string& clip);
    static void mix(void* self, std::uint8_t* stream, int bytes);

    std::filesystem::path contentDir_;
    std::string missingDevice_;
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Samples>, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
    std::vector<Voice> voices_;  ///< guarded by the device lock
    float sourceGain(const AudioSource& source, const Tracked* tracked) const;

    float volume_ = 1;
    float music_ = 1, effects_ = 1;
    std::map<std::string, Tracked, std::less<>> tracked_;
    Vec3 listener_{0.0f};
    Ref<AudioListener> listenerRef_;
    /// Per playing source, its loudness this frame: kept between frames, so a frame allocates nothing.
    std::vector<std::pair<std::string, float>> gains_;
    bool paused_ = false;
};

}  // namespace talon

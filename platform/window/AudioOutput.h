#pragma once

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

class Engine;

/// Plays the game's sounds through the default SDL audio device, following the run's sound
/// records: a source's "play" starts its clip from the beginning (looping when the source
/// loops) and its "stop" ends it, a "one_shot" plays a clip once over it, each at the source's
/// volume (nothing while muted), all scaled by the global volume and held
/// while the listener pauses.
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
    /// Once a frame: the listener's global volume and pause.
    void frame();

    /// The player's own volume of the game's sounds, 0..1, over the game's global volume.
    void setEffectsVolume(float volume) { effects_ = volume; }

    /// Voices playing now.
    std::size_t voices() const;
    /// Whether a device is open.
    bool open() const { return device_ != 0; }

private:
    struct Samples {
        std::vector<float> stereo;  ///< interleaved left, right at the device's rate
    };
    struct Voice {
        std::shared_ptr<const Samples> samples;
        std::size_t at = 0;
        float gain = 1;
        bool loop = false;
        std::string source;  ///< the source's path; empty for one-shots
    };

    std::shared_ptr<const Samples> load(const std::string& clip);
    static void mix(void* self, std::uint8_t* stream, int bytes);

    std::filesystem::path contentDir_;
    std::uint32_t device_ = 0;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Samples>, std::less<>> clips_;
    std::set<std::string, std::less<>> missing_;
    std::vector<Voice> voices_;  ///< guarded by the device lock
    float volume_ = 1;
    float effects_ = 1;
    bool paused_ = false;
};

}  // namespace talon

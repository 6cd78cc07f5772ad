#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talon {

/// What a person wants to know once a run is over, gathered from the run's trace records as
/// they are made (whether or not a trace file is written).
struct RunSummary {
    double endTime = 0;  ///< unscaled seconds
    std::uint64_t endFrame = 0;
    std::string endScene;  ///< empty: no scene
    int coins = 0;
    std::vector<std::string> questsCompleted;  ///< level names ("Level3"), in order
    std::vector<std::string> questsFailed;
    std::vector<std::string> errors;  ///< error records and error log lines, in order
    std::vector<std::string> rejectedClicks;  ///< paths
    int expectationsMet = 0;
    int expectationsFailed = 0;
    std::string traceFile;  ///< empty: no trace was written
    bool freshData = false;  ///< the data folder was a temporary one, removed after the run
    std::string contentDir;

    /// Takes in one trace record (its type and fields).
    void note(std::string_view type, const nlohmann::json& fields);
    /// The summary as lines for the terminal.
    std::string text() const;
};

}  // namespace talon

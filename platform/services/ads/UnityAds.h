#pragma once

#include "platform/services/ServicePort.h"

#include <functional>
#include <optional>
#include <string>

namespace talon {

/// How a Unity Ads video ended for the player.
enum class UnityShowResult { Finished, Skipped, Failed };

/// The Unity Ads SDK: it loads its placements by itself once initialised; the game asks whether a
/// placement is ready and shows it. An absent placement means the game's default placement.
class UnityAds : public ServicePort<UnityAds> {
public:
    static constexpr const char* portName = "UnityAds";
    virtual ~UnityAds() = default;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::optional<std::string>& placement) const = 0;
    /// Shows the placement; `result` (may be empty) is told how it ended.
    virtual void show(const std::optional<std::string>& placement, std::function<void(UnityShowResult)> result) = 0;
    /// Sets one metadata value, as the SDK's consent switches ("gdpr", "consent", "true").
    virtual void setMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
};

}  // namespace talon

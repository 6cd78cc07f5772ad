#pragma once

#include <string>

namespace talon {

/// The Chartboost adapter. It shows nothing and nothing calls it: Chartboost entries of a
/// sequence pass to the next network.
class ChartboostInit {
public:
    /// Does nothing.
    void cbInit(const std::string& appId, const std::string& appSignature);
};

}  // namespace talon

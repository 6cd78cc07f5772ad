#pragma once

namespace talon {

/// The reward package's checks that `talon check` runs on every scene of the build list: a
/// daily or timed reward with no rewards, with no reward hooks on its object or an ancestor
/// (every claim would be refused), with more day labels or claimed marks than rewards, or a
/// timed reward with an interval under a minute.
class RewardChecks {
public:
    /// Registers the checks with ContentChecks; registering again replaces them.
    static void Register();
};

}  // namespace talon

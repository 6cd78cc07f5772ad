#pragma once

#include <cstdint>
#include <vector>

namespace talon {

/// The pairs that were in touch after the last step, kept sorted; tells which pairs began and
/// which ended when the next step's pairs come in.
class PairTracker {
public:
    /// Takes `current` (sorted, unique) as the new set. `begun` receives the pairs new in it,
    /// `ended` the pairs that are gone, both sorted.
    void advance(std::vector<std::uint64_t>& current, std::vector<std::uint64_t>& begun, std::vector<std::uint64_t>& ended);

    /// The pairs after the last advance, sorted.
    const std::vector<std::uint64_t>& pairs() const { return pairs_; }
    bool contains(std::uint64_t key) const;
    /// Forgets the pair without reporting it as ended.
    void drop(std::uint64_t key);
    /// Forgets every pair of the slot without reporting them as ended.
    void dropBody(std::uint32_t index);

private:
    std::vector<std::uint64_t> pairs_;
};

}  // namespace talon

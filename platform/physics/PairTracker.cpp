/*
 * Compares sorted pair lists from one step to the next. The set differences and binary searches
 * rely on pairs_ staying sorted, which the erasing methods preserve.
 */
#include "platform/physics/PairTracker.h"

#include "platform/physics/PairKey.h"

#include <algorithm>
#include <iterator>

namespace talon {

void PairTracker::advance(std::vector<std::uint64_t>& current, std::vector<std::uint64_t>& begun, std::vector<std::uint64_t>& ended) {
    begun.clear();
    ended.clear();
    std::set_difference(current.begin(), current.end(), pairs_.begin(), pairs_.end(), std::back_inserter(begun));
    std::set_difference(pairs_.begin(), pairs_.end(), current.begin(), current.end(), std::back_inserter(ended));
    // Swapping comes last because both differences read the old set. With pairs_ {1, 2} and
    // current {2, 3}, begun is {3}, ended {1}, and current leaves holding {1, 2}.
    pairs_.swap(current);
}

bool PairTracker::contains(std::uint64_t key) const { return std::binary_search(pairs_.begin(), pairs_.end(), key); }

void PairTracker::drop(std::uint64_t key) {
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    if (it != pairs_.end() && *it == key) pairs_.erase(it);
}

void PairTracker::dropBody(std::uint32_t index) {
    std::erase_if(pairs_, [index](std::uint64_t key) { return pairHas(key, index); });
}

}  // namespace talon

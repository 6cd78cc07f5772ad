/*
 * Holds one process-wide list of key families with a single entry per prefix. The list is created
 * on first use, so families can be added even while other static objects are being initialised.
 */
#include "platform/storage/NumberedKeys.h"

#include <algorithm>

namespace talon {
namespace {

std::vector<NumberedKeys>& families() {
    static std::vector<NumberedKeys> all;
    return all;
}

}  // namespace

void NumberedKeyBounds::add(NumberedKeys family) {
    auto& all = families();
    const auto same = std::find_if(all.begin(), all.end(), [&](const NumberedKeys& f) { return f.prefix == family.prefix; });
    if (same == all.end())
        all.push_back(std::move(family));
    else
        same->count = std::min(same->count, family.count);
}

const std::vector<NumberedKeys>& NumberedKeyBounds::all() { return families(); }

}  // namespace talon

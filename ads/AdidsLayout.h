#pragma once

#include "ads/AdNetworkIDs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// The id list in which the configuration hands the network ids over: 20 entries by index, each
/// absent until set.
using AdIdList20 = std::vector<std::optional<std::string>>;

/// The number of entries of the id list.
inline constexpr int adidsCount = 20;

/// What one index of the id list means: the configuration attribute that fills it (null for
/// none) and the `AdNetworkIDs` field that receives it (null for none: cached only).
struct AdidsSlot {
    const char* attribute;
    AdNetworkIDs::Field field;
};

/// The index layout of the id list; the same whether the ids come from the configuration or from
/// the cache.
const std::array<AdidsSlot, adidsCount>& adidsLayout();

/// The preferences key of the cached copy of entry `n`: "ID_" followed by n in decimal.
std::string adidsCacheKey(int n);

}  // namespace talon

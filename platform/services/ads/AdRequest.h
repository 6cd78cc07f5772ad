#pragma once

#include <string>
#include <vector>

namespace talon {

/// What an ad request carries to a network besides its unit: targeting keywords.
struct AdRequest {
    std::vector<std::string> keywords;
};

}  // namespace talon

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talon {

/// The address curl is handed for `url`: only http, https and file are accepted, and a relative
/// `file:` address (`file:content/ads/x.xml`) is made absolute against `workingFolder`. Throws
/// std::invalid_argument with a message naming the address and what is wrong with it.
std::string prepareUrl(std::string_view url, const std::filesystem::path& workingFolder);

}  // namespace talon

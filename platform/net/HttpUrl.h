#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talon {

/// Where an address comes from, which decides the schemes it may use.
enum class AddressOrigin {
    /// Taken from a downloaded document (a picture link, a redirect): http and https only.
    Download,
    /// Given by the game's settings or code: `file:` is allowed too, for shipped content.
    Settings,
};

/// The address curl is handed for `url`: http and https, and file when `origin` allows it; a
/// relative `file:` address (`file:ads/x.xml`) is made absolute against
/// `workingFolder`. Throws std::invalid_argument with a message naming the address and what is
/// wrong with it.
std::string prepareUrl(std::string_view url, const std::filesystem::path& workingFolder, AddressOrigin origin = AddressOrigin::Settings);

/// The local path of a `file:` address prepared by prepareUrl (percent escapes decoded). Throws
/// std::invalid_argument for a file address on another host.
std::filesystem::path localPathOf(const std::string& preparedFileUrl);

/// True when a prepared address is a `file:` one.
bool isFileUrl(std::string_view preparedUrl);

}  // namespace talon

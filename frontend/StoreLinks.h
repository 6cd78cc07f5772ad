#pragma once

#include <string>

namespace talon {

/// Opens the page a "/links/..." setting names with the system's browser or store. An empty
/// setting (an address the build does not have) opens nothing.
void openLinkSetting(const std::string& settingPointer);

}  // namespace talon

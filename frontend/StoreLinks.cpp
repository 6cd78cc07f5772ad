/*
 * Looks up a link's address by its settings path and hands it to the opener, leaving out empty
 * addresses.
 */
#include "frontend/StoreLinks.h"

#include "platform/core/Settings.h"
#include "platform/services/UrlOpener.h"

namespace talon {

void openLinkSetting(const std::string& settingPointer) {
    const std::string address = Settings::current().get<std::string>(settingPointer);
    if (address.empty()) return;
    UrlOpener::current().open(address);
}

}  // namespace talon

#pragma once

namespace talon {

/// Registers the front end's component types (load screens, menu, shop, tutorial, quest tray,
/// analytics logger, update check) and has every runtime install the sandbox analytics,
/// crash-reporting and update clients they talk to. Safe to call again.
void registerFrontendLibrary();

}  // namespace talon

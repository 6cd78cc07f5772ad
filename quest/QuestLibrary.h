#pragma once

namespace talon {

/// Registers the component types of the level and its quests.
void registerQuestLibrary();

}  // namespace talon

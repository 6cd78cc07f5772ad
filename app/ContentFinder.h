// Where a command finds the game's content when no --content names it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace talon {

/// A place content may be, and how a person would name it ("installed with the program",
/// "of the working folder").
struct ContentPlace {
    std::filesystem::path folder;
    std::string what;
};

/// The places a command looks in, in order: the content installed with the program (found
/// from the program's own folder), ./content, the content of the source tree it was built from.
std::vector<ContentPlace> contentPlaces();

/// The first place that holds a content folder (one with a build list), or none.
std::optional<ContentPlace> findContent(const std::vector<ContentPlace>& places);

/// The content folder a command uses: `given` when not empty, else the first found place, which
/// it names on stderr. Throws std::runtime_error naming every place looked in when none holds one.
std::filesystem::path chooseContent(const std::string& given);

/// The folder of the running program (its links resolved); empty when the system cannot say.
std::filesystem::path programFolder();

}  // namespace talon

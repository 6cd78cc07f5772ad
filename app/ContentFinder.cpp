/*
 * Settles which content folder a command works on. A folder given by name is returned as it
 * stands, with no look at the disk; otherwise the candidates are listed in order of preference and
 * the first that passes the test wins. Nothing is kept between calls, so each search sees the disk
 * as it is then.
 */
#include "app/ContentFinder.h"

#include <iostream>
#include <stdexcept>
#include <system_error>

#ifndef TALON_SOURCE_DIR
#error "TALON_SOURCE_DIR must name the source tree the binary was built from"
#endif
#ifndef TALON_CONTENT_FROM_PROGRAM
#error "TALON_CONTENT_FROM_PROGRAM must give the installed content's path relative to the program's folder"
#endif

namespace talon {

namespace fs = std::filesystem;

fs::path programFolder() {
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it becomes an empty path, which
    // `contentPlaces` tests for.
    const fs::path self = fs::canonical("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

std::vector<ContentPlace> contentPlaces() {
    std::vector<ContentPlace> places;
    // Without this test an empty program folder would turn the installed place into a path
    // relative to the working folder.
    if (const fs::path program = programFolder(); !program.empty())
        places.push_back({(program / TALON_CONTENT_FROM_PROGRAM).lexically_normal(), "installed with the program"});
    places.push_back({"content", "of the working folder"});
    places.push_back({fs::path(TALON_SOURCE_DIR) / "content", "of the source tree this program was built from"});
    return places;
}

std::optional<ContentPlace> findContent(const std::vector<ContentPlace>& places) {
    for (const ContentPlace& place : places) {
        // A missing or unreadable folder sets the code instead of throwing, so the search moves on
        // to the next place.
        std::error_code ec;
        // The build list is what every content folder has; a bare folder called content is not one.
        if (fs::is_regular_file(place.folder / "build.json", ec)) return place;
    }
    return std::nullopt;
}

fs::path chooseContent(const std::string& given) {
    if (!given.empty()) return given;
    const std::vector<ContentPlace> places = contentPlaces();
    if (const auto found = findContent(places)) {
        // Shows "content" as "./content"; an absolute folder is printed unchanged.
        const std::string shown = (found->folder.is_relative() ? "./" : "") + found->folder.string();
        std::cerr << "talon: using the content " << found->what << ": " << shown << '\n';
        return found->folder;
    }
    std::string looked;
    for (const ContentPlace& place : places) looked += (looked.empty() ? "" : ", ") + place.folder.string();
    throw std::runtime_error("no content found (looked in " + looked + "); name a content folder with --content DIR");
}

}  // namespace talon

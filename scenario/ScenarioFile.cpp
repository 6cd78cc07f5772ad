/*
 * Reads a scenario file into JSON under three limits: total size, nesting depth and no repeated
 * key within an object. readScenarioFile gathers the bytes and passes them to parseScenarioText,
 * which checks the depth on the raw text and then parses with a callback. The callback feeds a
 * PointerTracker, which follows the parser's events in document order so that a repeated key can
 * be reported with its JSON pointer.
 */
#include "scenario/ScenarioFile.h"

#include "platform/core/Content.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Json.h"

#include <fstream>
#include <set>
#include <vector>

namespace talon {
namespace {

// Where the parser is: one entry per open object or array, naming the member being read.
class PointerTracker {
public:
    // Takes one parser event and updates the stack of open containers. It returns true throughout,
    // since false would tell the parser to discard the value; its one way to refuse is to throw.
    bool event(Json::parse_event_t event, const Json& parsed, const std::string& shownAs) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start: open_.push_back({true, {}, {}, 0}); break;
            case Event::array_start: open_.push_back({false, {}, {}, 0}); break;
            case Event::key: {
                Level& level = open_.back();
                // Stored before the duplicate test so that pointer() names the repeated member
                // itself: in {"a": {"b": 1, "b": 2}} the error points at /a/b.
                level.key = parsed.get<std::string>();
                if (!level.keys.insert(level.key).second)
                    throw ContentError::at(shownAs, pointer(), "the key \"" + excerpt(level.key) + "\" is given twice in this object");
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // The closed container must go first, because elementDone() then counts it as a
                // finished element of the array around it, if there is one.
                open_.pop_back();
                elementDone();
                break;
            case Event::value: elementDone(); break;
        }
        return true;
    }

private:
    struct Level {
        bool object;
        std::string key;  // objects: the member being read
        // Kept per open object, so the same key may appear in sibling or nested objects.
        std::set<std::string> keys;
        std::size_t index;  // arrays: the element being read
    };

    void elementDone() {
        // Objects need no step here: their next key event overwrites `key`.
        if (!open_.empty() && !open_.back().object) ++open_.back().index;
    }

    std::string pointer() const {
        std::string out;
        for (const Level& level : open_) out += "/" + (level.object ? pointerKey(level.key) : std::to_string(level.index));
        return out;
    }

    std::vector<Level> open_;
};

}  // namespace

Json parseScenarioText(std::string_view text, const std::string& shownAs) {
    checkJsonDepth(text, shownAs);
    PointerTracker tracker;
    try {
        return Json::parse(text, [&](int, Json::parse_event_t event, Json& parsed) { return tracker.event(event, parsed, shownAs); });
    } catch (const Json::exception& e) {
        // The parser's message can quote the input, so it is cut to a bounded length.
        throw ContentError(shownAs + ": not valid JSON: " + excerpt(e.what(), 4 * kExcerptBytes));
    }
}

Json readScenarioFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read (missing or not a file)");
    // Read in pieces up to the bound, so that neither a huge file nor an endless stream is ever
    // held whole.
    std::string text;
    char piece[1 << 16];
    // The last read usually comes up short and sets the stream's fail state, so the loop tests
    // gcount() and not the stream; otherwise the tail of the file would be lost. The text can pass
    // the bound by at most one 64 KiB piece, which is how the test below notices a file that is
    // too large, while one of exactly 16 MiB passes.
    while (text.size() <= kMaxScenarioBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScenarioBytes)
        throw ContentError(path + ": larger than " + std::to_string(kMaxScenarioBytes >> 20) +
                           " MiB; a scenario holds at most that much (split a longer run into several)");
    return parseScenarioText(text, path);
}

}  // namespace talon

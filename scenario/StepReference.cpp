/*
 * Renders the registered step kinds as help, once as indented plain text and once as a Markdown
 * table. Both walk the registry in its own order and print the forms as registered. The doc lines
 * are written in Markdown, so the table takes them unchanged while the terminal text strips and
 * wraps them.
 */
#include "scenario/StepReference.h"

#include "platform/runtime/StepRegistry.h"

namespace talon {
namespace {

std::string keyText(const StepKey& key) { return "\"" + key.name + "\": " + key.form + (key.required ? "" : " (optional)"); }

// The Markdown of a doc line as plain text: no backticks, links as their text.
std::string plain(const std::string& doc) {
    std::string out;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '`') continue;
        // A link's target is skipped by jumping to its closing bracket, which the loop then steps
        // over: "see [a.md](b.md)" becomes "see a.md".
        if (doc[i] == ']' && i + 1 < doc.size() && doc[i + 1] == '(') {
            i = doc.find(')', i);
            // Without this exit the loop's increment would wrap npos round to 0 and start the text
            // again.
            if (i == std::string::npos) break;
            continue;
        }
        if (doc[i] != '[') out += doc[i];
    }
    return out;
}

// `text` broken into lines of at most `width` characters, each starting with `indent`.
std::string wrapped(const std::string& text, const std::string& indent, std::size_t width) {
    std::string out;
    std::string line;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find(' ', from);
        if (to == std::string::npos) to = text.size();
        const std::string word = text.substr(from, to - from);
        // The 1 is the joining space. With an indent of 6 and a width of 100, 94 characters remain
        // for words. A word too long for that gets a line to itself.
        if (!line.empty() && indent.size() + line.size() + 1 + word.size() > width) {
            out += indent + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        from = to + 1;
    }
    if (!line.empty()) out += indent + line + "\n";
    return out;
}

}  // namespace

std::string stepReferenceText(const StepRegistry& steps) {
    std::string out = "Scenario steps: {\"at\": SECONDS, KIND: VALUE, ...}, one kind per step:\n";
    for (const StepKind& kind : steps.kinds()) {
        std::string head = "  \"" + kind.name + "\": " + kind.value.form;
        for (const StepKey& key : kind.keys) head += ", " + keyText(key);
        // Only the doc is wrapped; the head stays on one line, such as "axis": NAME, "value": a
        // number, -1 to 1.
        out += head + "\n" + wrapped(plain(kind.doc), "      ", 100);
    }
    return out;
}

std::string stepReferenceMarkdown(const StepRegistry& steps) {
    std::string out = "| action | other keys | effect |\n|---|---|---|\n";
    for (const StepKind& kind : steps.kinds()) {
        std::string keys;
        for (const StepKey& key : kind.keys)
            keys += (keys.empty() ? "`\"" : ", `\"") + key.name + "\": " + key.form + "`" + (key.required ? "" : " (optional)");
        // Nothing is escaped, so a vertical bar in a form or doc would split the cell. A kind
        // without further keys leaves the middle cell empty.
        out += "| `\"" + kind.name + "\": " + kind.value.form + "` | " + keys + " | " + kind.doc + " |\n";
    }
    return out;
}

}  // namespace talon

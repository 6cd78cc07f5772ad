/*
 * Makes short, printable excerpts of text and JSON for messages. Both entry points end in cut(),
 * which keeps the first bytes, escapes control characters and adds the whole size when something
 * was left out. JSON is first rendered piece by piece, until the text is longer than the limit.
 */
#include "platform/core/Excerpt.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

namespace talon {
namespace {

void appendVisible(std::string& out, std::string_view text) {
    for (const char c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would be escaped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
}

// The limit counts bytes before escaping, so the result can be longer. With a limit of 4, "abcdef"
// becomes "abcd… (6 bytes)".
std::string cut(std::string_view shown, std::size_t maxBytes, const std::string& whole) {
    std::string out;
    appendVisible(out, shown.substr(0, maxBytes));
    if (shown.size() > maxBytes) out += "\u2026 (" + whole + ")";
    return out;
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t maxBytes) {
    return cut(text, maxBytes, std::to_string(text.size()) + " bytes");
}

std::string excerptOf(const nlohmann::json& value, std::size_t maxBytes) {
    // Walks the value with an explicit stack and stops once the text is past the cut.
    struct Frame {
        const nlohmann::json* node;
        nlohmann::json::const_iterator next;
        bool first;
    };
    std::string text;
    // Strictly greater: cut() needs one byte past the limit to know that something is missing.
    // With a limit of 4, [1,[2,3]] stops at "[1,[2" and gives "[1,[… (an array of 2 items)".
    const auto full = [&] { return text.size() > maxBytes; };
    const auto leaf = [&](const nlohmann::json& v) {
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            text += nlohmann::json(std::string(s.substr(0, maxBytes + 1))).dump();
        } else {
            text += v.dump();
        }
    };
    std::vector<Frame> stack;
    if (!value.is_structured()) {
        leaf(value);
    } else {
        text += value.is_array() ? '[' : '{';
        stack.push_back({&value, value.cbegin(), true});
    }
    while (!stack.empty() && !full()) {
        Frame& top = stack.back();
        if (top.next == top.node->cend()) {
            text += top.node->is_array() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        if (!top.first) text += ',';
        top.first = false;
        if (top.node->is_object()) text += nlohmann::json(top.next.key().substr(0, maxBytes + 1)).dump() + ':';
        const nlohmann::json& item = *top.next;
        // Advanced before the push below, which may reallocate the stack and leave `top` dangling.
        ++top.next;
        // An empty array or object needs no frame; leaf() writes it whole as [] or {}.
        if (item.is_structured() && !item.empty()) {
            text += item.is_array() ? '[' : '{';
            stack.push_back({&item, item.cbegin(), true});
        } else {
            leaf(item);
        }
    }
    const std::string whole = value.is_array()    ? "an array of " + std::to_string(value.size()) + " items"
                              : value.is_object() ? "an object of " + std::to_string(value.size()) + " keys"
                              : value.is_string() ? std::to_string(value.get_ref<const std::string&>().size()) + " bytes"
                                                  : "cut";
    return cut(text, maxBytes, whole);
}

}  // namespace talon

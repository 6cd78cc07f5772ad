#pragma once

#include "platform/core/JsonPointer.h"

#include <stdexcept>
#include <string>

namespace talon {

/// Bad content, settings or scenario input. The message names the file and the JSON pointer of
/// the offending value: "content/scenes/GamePlay.json: /objects/12/components/0/Questt: unknown
/// field of QuestManager".
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
    static ContentError at(const std::string& file, const std::string& pointer, const std::string& message) {
        return ContentError(file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message);
    }
};

}  // namespace talon

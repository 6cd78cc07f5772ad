// A walkthrough page of docs/ whose code a test compiles: its fenced blocks, and whether one
// stands word for word in a source file.
#pragma once

#include "tests/support/TalonRun.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace talon {

class WalkthroughPage {
public:
    explicit WalkthroughPage(const std::string& name) : text_(fileText(testing_support::TalonRun::source() / "docs" / name)) {}

    /// The bodies of the fenced blocks whose info string starts with `info`, in order.
    std::vector<std::string> blocks(const std::string& info) const {
        std::vector<std::string> out;
        const std::string fence = "```" + info;
        for (std::size_t at = text_.find(fence); at != std::string::npos; at = text_.find(fence, at)) {
            const std::size_t start = text_.find('\n', at) + 1;
            const std::size_t end = text_.find("```", start);
            out.push_back(text_.substr(start, end - start));
            at = end + 3;
        }
        return out;
    }

    /// Whether `block`, without its last line break, stands in the source file `relative`.
    static bool isIn(const std::string& relative, const std::string& block) {
        const std::string code = block.substr(0, block.find_last_not_of('\n') + 1);
        return fileText(testing_support::TalonRun::source() / relative).find(code) != std::string::npos;
    }

    static std::string fileText(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string text_;
};

}  // namespace talon

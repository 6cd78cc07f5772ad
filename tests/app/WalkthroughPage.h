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

    /// The page's C++ blocks (there must be `count`) that do not stand word for word, without
    /// their last line break, in the source file `relative`: none when the page shows compiled
    /// code.
    std::vector<std::string> codeMissingFrom(const std::string& relative, std::size_t count) const {
        const std::string source = fileText(testing_support::TalonRun::source() / relative);
        std::vector<std::string> missing;
        const auto code = blocks("cpp");
        if (code.size() != count) missing.push_back(std::to_string(code.size()) + " C++ blocks, expected " + std::to_string(count));
        for (const std::string& block : code)
            if (source.find(block.substr(0, block.find_last_not_of('\n') + 1)) == std::string::npos) missing.push_back(block);
        return missing;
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

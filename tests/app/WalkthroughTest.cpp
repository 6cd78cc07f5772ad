// The walkthroughs in docs/ are tried for real: their files are written, their edits made and
// their commands run in a folder of their own, in order, with `talon` on the PATH. A `sh` block
// runs line by line; a line ending in "# exits N" must exit with N, any other with 0. A `text`
// block after a `sh` block shows lines the commands must have printed. Blocks whose info string
// says `file=NAME` are written as NAME; `edit=FILE add-child=PATH` appends the block's object to
// the children of the object PATH of FILE; `edit=FILE append-lists=PATH#Type` appends each value
// to the list of that name on that component.
#include "tests/support/TalonRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using talon::testing_support::TalonRun;

struct Block {
    std::string info;  ///< the fence's info string: language, then key=value words
    std::string body;
    int line = 0;  ///< where it starts in the doc
};

std::vector<Block> blocksOf(const fs::path& doc) {
    std::vector<Block> out;
    std::ifstream in(doc);
    std::string text;
    bool inside = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.rfind("```", 0) != 0) {
            if (inside) out.back().body += line + "\n";
            continue;
        }
        if (!inside) out.push_back({line.substr(3), "", number});
        inside = !inside;
    }
    return out;
}

/// The value of `key=` in an info string; empty when absent.
std::string word(const std::string& info, const std::string& key) {
    std::istringstream words(info);
    for (std::string w; words >> w;)
        if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
    return {};
}

std::string language(const std::string& info) {
    std::istringstream words(info);
    std::string first;
    words >> first;
    return first;
}

json* objectAt(json& objects, const std::string& path) {
    const auto slash = path.find('/');
    const std::string name = path.substr(0, slash);
    for (auto& o : objects)
        if (o.value("name", "") == name) {
            if (slash == std::string::npos) return &o;
            return o.contains("children") ? objectAt(o["children"], path.substr(slash + 1)) : nullptr;
        }
    return nullptr;
}

class WalkthroughTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        work = talon.folder() / "work";
        fs::create_directories(work);
        fs::create_directories(talon.folder() / "bin");
        fs::create_symlink(TALON_BINARY, talon.folder() / "bin" / "talon");
    }

    /// Runs one command line in the working folder; returns its status and output lines.
    int shell(const std::string& line, std::vector<std::string>& output) {
        const fs::path out = talon.folder() / "out.txt";
        const std::string script = "cd '" + work.string() + "' && PATH='" + (talon.folder() / "bin").string() +
            "':\"$PATH\" TALON_SOURCE_DIR='" + TalonRun::source().string() + "' bash -c '" + quoted(line) + "' >'" + out.string() +
            "' 2>&1";
        const int status = std::system(script.c_str());
        std::ifstream in(out);
        for (std::string l; std::getline(in, l);) output.push_back(l);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string quoted(const std::string& text) {
        std::string out;
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out;
    }

    void edit(const Block& block) {
        const fs::path file = work / word(block.info, "edit");
        json doc;
        {
            std::ifstream in(file);
            ASSERT_TRUE(in) << "line " << block.line << ": no " << file;
            doc = json::parse(in);
        }
        const json value = json::parse(block.body);
        if (const std::string parent = word(block.info, "add-child"); !parent.empty()) {
            json* o = objectAt(doc["objects"], parent);
            ASSERT_TRUE(o) << "line " << block.line << ": no object " << parent;
            (*o)["children"].push_back(value);
        } else {
            const std::string target = word(block.info, "append-lists");
            const auto hash = target.find('#');
            ASSERT_NE(hash, std::string::npos) << "line " << block.line;
            json* o = objectAt(doc["objects"], target.substr(0, hash));
            ASSERT_TRUE(o) << "line " << block.line << ": no object " << target;
            json* component = nullptr;
            for (auto& c : (*o)["components"])
                if (c.value("type", "") == target.substr(hash + 1)) component = &c;
            ASSERT_TRUE(component) << "line " << block.line << ": no component " << target;
            for (auto& [key, item] : value.items()) {
                ASSERT_TRUE(component->contains(key) && (*component)[key].is_array()) << "line " << block.line << ": no list " << key;
                (*component)[key].push_back(item);
            }
        }
        std::ofstream(file) << doc.dump(1) << '\n';
    }

    TalonRun talon;
    fs::path work;
};

TEST_P(WalkthroughTest, EveryCommandRunsAsTheDocSays) {
    const fs::path doc = TalonRun::source() / "docs" / GetParam();
    const auto blocks = blocksOf(doc);
    int commands = 0;
    std::vector<std::string> output;  // of the last sh block
    bool afterShell = false;
    for (const Block& block : blocks) {
        SCOPED_TRACE(std::string(GetParam()) + ":" + std::to_string(block.line));
        const std::string lang = language(block.info);
        if (lang == "json" && !word(block.info, "file").empty()) {
            std::ofstream(work / word(block.info, "file")) << block.body;
        } else if (lang == "json" && !word(block.info, "edit").empty()) {
            edit(block);
        } else if (lang == "sh") {
            output.clear();
            std::istringstream lines(block.body);
            for (std::string line; std::getline(lines, line);) {
                if (line.find_first_not_of(' ') == std::string::npos) continue;
                int expected = 0;
                static const std::regex exits(R"(#\s*exits\s+([0-9]+)\s*$)");
                if (std::smatch m; std::regex_search(line, m, exits)) expected = std::stoi(m[1]);
                std::vector<std::string> printed;
                EXPECT_EQ(shell(line, printed), expected) << line << "\n" << ::testing::PrintToString(printed);
                output.insert(output.end(), printed.begin(), printed.end());
                ++commands;
            }
        } else if (lang == "text" && afterShell) {
            std::istringstream lines(block.body);
            for (std::string line; std::getline(lines, line);) {
                if (line.empty()) continue;
                EXPECT_NE(std::find(output.begin(), output.end(), line), output.end()) << "not printed: " << line << "\n"
                                                                                       << ::testing::PrintToString(output);
            }
        }
        afterShell = lang == "sh";
    }
    EXPECT_GE(commands, 2) << "a walkthrough runs commands";
}

std::string walkthroughName(const ::testing::TestParamInfo<const char*>& doc) {
    return std::string(doc.param) == "first-scenario.md" ? "FirstScenario" : "AddingAQuest";
}

INSTANTIATE_TEST_SUITE_P(Docs, WalkthroughTest, ::testing::Values("first-scenario.md", "adding-a-quest.md"), walkthroughName);

}  // namespace

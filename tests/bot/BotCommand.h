// Runs `talon` subcommands of the bot from a test folder of their own and reads back what they
// wrote.
#pragma once

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace talon::bot_tests {

namespace fs = std::filesystem;
using nlohmann::json;

/// A test with a fresh folder of its own, removed afterwards.
class BotCommandTest : public ::testing::Test {
protected:
    BotCommandTest() : dir(testing_support::freshTestFolder("bot")) {}
    ~BotCommandTest() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    static fs::path source() { return TALON_SOURCE_DIR; }
    static fs::path content() { return source() / "content"; }
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    /// Runs `talon ARGS` in `where` (default: the test folder), output to stdout.txt and
    /// stderr.txt in the test folder; returns the exit status (-1 when it did not exit normally).
    int talon(const std::string& args, const fs::path& where = {}) {
        const std::string cmd = "cd " + quoted((where.empty() ? dir : where).string()) + " && " + quoted(TALON_BINARY) + " " + args + " >" +
            quoted((dir / "stdout.txt").string()) + " 2>" + quoted((dir / "stderr.txt").string());
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string text(const fs::path& file) const {
        std::ifstream in(file.is_absolute() ? file : dir / file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    json readJson(const fs::path& file) const { return json::parse(text(file)); }
    std::vector<json> trace(const fs::path& file) const {
        std::vector<json> out;
        std::ifstream in(dir / file);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }

    fs::path dir;
};

}  // namespace talon::bot_tests

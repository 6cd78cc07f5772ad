// Runs the `talon` command from a folder of its own and reads back what it printed and traced.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace talon::level_tests {

namespace fs = std::filesystem;
using nlohmann::json;

/// A fresh working folder, removed with the object, where `talon` writes its output.
class TalonCommand {
public:
    explicit TalonCommand(std::string name) {
        // Parameterised cases carry '/' in their names; one level keeps the removal whole.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("talon-level-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~TalonCommand() { fs::remove_all(dir_); }
    TalonCommand(const TalonCommand&) = delete;
    TalonCommand& operator=(const TalonCommand&) = delete;

    /// The source folder (content, fixtures).
    static fs::path source() { return fs::path(TALON_SOURCE_DIR); }
    const fs::path& dir() const { return dir_; }

    /// Runs `talon ARGS` in `where` (default: the working folder), stdout and stderr to files.
    int run(const std::string& args, const fs::path& where = {}) const {
        const fs::path cwd = where.empty() ? dir_ : where;
        const std::string cmd = "cd '" + cwd.string() + "' && '" + TALON_BINARY + "' " + args + " >'" + (dir_ / "stdout.txt").string() +
            "' 2>'" + (dir_ / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> lines(const std::string& file) const {
        std::vector<std::string> out;
        std::ifstream in(dir_ / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string stderrText() const {
        std::string out;
        for (const auto& l : lines("stderr.txt")) out += l + "\n";
        return out;
    }
    /// The records of a trace file written in the working folder.
    std::vector<json> trace(const std::string& file = "trace.jsonl") const {
        std::vector<json> out;
        for (const auto& l : lines(file)) out.push_back(json::parse(l));
        return out;
    }

private:
    fs::path dir_;
};

/// A test with a working folder of its own.
class TalonCommandTest : public ::testing::Test {
public:
    static fs::path source() { return TalonCommand::source(); }

protected:
    TalonCommandTest() : command_(::testing::UnitTest::GetInstance()->current_test_info()->name()), dir(command_.dir()) {}

    int talon(const std::string& args, const fs::path& where = {}) { return command_.run(args, where); }
    std::vector<std::string> lines(const std::string& file) const { return command_.lines(file); }
    std::string stderrText() const { return command_.stderrText(); }

private:
    TalonCommand command_;

protected:
    const fs::path dir;
};

/// Reads a JSON file; a test fails loudly on a bad fixture.
inline json readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

inline void writeJson(const fs::path& file, const json& value) {
    std::ofstream out(file);
    out << value.dump(1) << '\n';
}

/// The records of one type, in order.
inline std::vector<json> recordsOf(const std::vector<json>& trace, const std::string& type) {
    std::vector<json> out;
    for (const auto& r : trace)
        if (r["type"] == type) out.push_back(r);
    return out;
}

}  // namespace talon::level_tests

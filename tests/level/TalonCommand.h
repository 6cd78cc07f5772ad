// Runs the `talon` command from a folder of its own and reads back what it printed and traced.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

/// A fresh working folder per test, removed afterwards.
class TalonCommandTest : public ::testing::Test {
public:
    /// The source folder (content, fixtures).
    static fs::path source() { return fs::path(TALON_SOURCE_DIR); }

protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("talon-level-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// Runs `talon ARGS` in `where` (default: the working folder), stdout and stderr to files.
    int talon(const std::string& args, const fs::path& where = {}) {
        const fs::path cwd = where.empty() ? dir : where;
        const std::string cmd = "cd '" + cwd.string() + "' && '" + TALON_BINARY + "' " + args + " >'" + (dir / "stdout.txt").string() + "' 2>'" +
                                (dir / "stderr.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> lines(const std::string& file) const {
        std::vector<std::string> out;
        std::ifstream in(dir / file);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::string stderrText() const {
        std::string out;
        for (const auto& l : lines("stderr.txt")) out += l + "\n";
        return out;
    }

    fs::path dir;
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

}  // namespace talon::level_tests

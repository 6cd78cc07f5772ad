// Runs the `talon` command the way a scenario test needs it: a folder of the test's own with a
// fresh data folder, stdout and stderr kept in files, and the JSON-lines trace read back.
#pragma once

#include "tests/support/TestFolder.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#ifndef TALON_BINARY
#error "TALON_BINARY must name the talon executable (target_compile_definitions on the test program)"
#endif

namespace talon::testing_support {

/// The records of a JSON-lines trace file, in order; none when the file is missing.
inline std::vector<nlohmann::json> readTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
    return records;
}

/// One test's runs of `talon`. Construct it while a test runs (a fixture member or a local): its
/// folder (see freshTestFolder) holds the data folder, the trace and the output, and goes with it.
class TalonRun {
public:
    TalonRun() : folder_(freshTestFolder("run")) { std::filesystem::create_directories(dataDir()); }
    ~TalonRun() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TalonRun(const TalonRun&) = delete;
    TalonRun& operator=(const TalonRun&) = delete;

    /// The source folder: shipped content and test fixtures.
    static std::filesystem::path source() { return TALON_SOURCE_DIR; }
    /// `tests/fixtures/NAME` of the source folder.
    static std::filesystem::path fixture(const std::string& name) { return source() / "tests/fixtures" / name; }

    /// Runs `talon run SCENARIO --content CONTENT` with `extra` arguments after the data and
    /// trace options; returns the exit status (-1 when the command did not exit normally).
    int run(const std::filesystem::path& scenario, const std::filesystem::path& content, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"run", scenario.string(), "--content", content.string()};
        return command(args, {}, extra);
    }
    /// Runs `scenarios/SCENARIO` of fixture folder `name` on that folder's `content`.
    int runFixture(const std::string& name, const std::string& scenario, const std::vector<std::string>& extra = {}) {
        return run(fixture(name) / "scenarios" / scenario, fixture(name) / "content", extra);
    }
    /// Runs `talon ARGS --data DATA --trace TRACE EXTRA` from `cwd` (empty: where the test program
    /// runs); returns the exit status (-1 when the command did not exit normally).
    int command(const std::vector<std::string>& args, const std::filesystem::path& cwd = {}, const std::vector<std::string>& extra = {}) {
        // Leftovers of an earlier run would read as this run's trace.
        std::filesystem::remove(tracePath());
        std::string cmd = cwd.empty() ? "" : "cd " + quoted(cwd.string()) + " && ";
        cmd += quoted(TALON_BINARY);
        for (const auto& a : args) cmd += " " + quoted(a);
        cmd += " --data " + quoted(dataDir().string()) + " --trace " + quoted(tracePath().string());
        for (const auto& a : extra) cmd += " " + quoted(a);
        cmd += " >" + quoted((folder_ / "stdout.txt").string()) + " 2>" + quoted((folder_ / "stderr.txt").string());
        const int status = std::system(cmd.c_str());
        trace_ = readTrace(tracePath());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// The test's folder; files a test writes for a run (scenarios) go here.
    const std::filesystem::path& folder() const { return folder_; }
    /// The data folder handed to every run (preferences, crash reports).
    std::filesystem::path dataDir() const { return folder_ / "data"; }

    /// Every record of the last run's trace, in order (a copy the test may index freely).
    std::vector<nlohmann::json> trace() const { return trace_; }
    /// The last run's trace records whose "type" is `type`, in order.
    std::vector<nlohmann::json> records(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : trace_)
            if (r.value("type", "") == type) out.push_back(r);
        return out;
    }
    /// The values of the last run's inspect records, in order.
    std::vector<nlohmann::json> inspections() const {
        std::vector<nlohmann::json> out;
        for (const auto& r : records("inspect")) out.push_back(r.at("values"));
        return out;
    }
    /// Whether the last run logged the line `text` (at `level`, "info" or "error", unless empty).
    bool logged(const std::string& text, const std::string& level = {}) const {
        for (const auto& r : records("log"))
            if (r.value("text", "") == text && (level.empty() || r.value("level", "") == level)) return true;
        return false;
    }
    /// What the last run printed on stderr.
    std::string stderrText() const { return text("stderr.txt"); }
    /// What the last run printed on stdout (the narration with `--narrate`).
    std::string stdoutText() const { return text("stdout.txt"); }
    /// The last run's stdout, line by line.
    std::vector<std::string> stdoutLines() const {
        std::vector<std::string> out;
        std::ifstream in(folder_ / "stdout.txt");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    /// `text` as one shell word.
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }
    std::filesystem::path tracePath() const { return folder_ / "trace.jsonl"; }
    std::string text(const std::string& file) const {
        std::ifstream in(folder_ / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
    std::vector<nlohmann::json> trace_;
};

}  // namespace talon::testing_support

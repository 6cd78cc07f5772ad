// A temporary folder of the running test's own, so parallel test programs and parameterised
// cases never share files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace talon::testing_support {

/// Makes `talon-PREFIX-PID-SUITE-TEST` in the temporary folder, empty, and returns it. Call it
/// while a test runs; the caller removes the folder when the test ends.
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
    std::string name = "talon-" + prefix + "-" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + test->test_suite_name() + "-" + test->name();
    // Parameterised cases carry '/' in their names; one level keeps the removal whole.
    for (auto& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace talon::testing_support

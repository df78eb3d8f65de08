// Test fixture: quillow-export run as a user runs it, in a fresh folder of
// its own, with its status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

class ExportTool : public ::testing::Test {
  protected:
    struct Result {
        int status = -1;  // -1: ended by a signal
        std::string out, err;
    };

    std::filesystem::path file(const std::string& name) const { return dir_ / name; }

    // Runs the tool with these arguments (shell words) in the test's folder;
    // prefix: shell commands before it (limits, variables).
    Result run(const std::string& args, const std::string& prefix = "") const;

    // The files of the folder, hidden ones included, sorted.
    std::vector<std::string> listing() const { return listing(dir_); }
    static std::vector<std::string> listing(const std::filesystem::path& dir);

    static std::string slurp(const std::filesystem::path& p);

    const TempFolder temp_{"quillow-export-test"};
    const std::filesystem::path& dir_ = temp_.path();
};

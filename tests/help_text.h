#pragma once
// What a program's --help must be: every option listed once, at the start
// of its line, in plain words (no notes of the command-line library).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

inline void expect_plain_help(const std::string& help, const std::vector<std::string>& options) {
    for (const std::string& option : options) {
        int listed = 0;
        std::istringstream lines(help);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos || line[start] != '-') continue;
            const std::string name = line.substr(start, line.find(' ', start) - start);
            if (name == option || name.ends_with("," + option)) ++listed;
        }
        EXPECT_EQ(listed, 1) << option << " in:\n" << help;
    }
    for (const char* noise : {"TEXT", "Excludes", "Needs", "REQUIRED", "Print this help"})
        EXPECT_EQ(help.find(noise), std::string::npos) << noise << " in:\n" << help;
}

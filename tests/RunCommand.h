#pragma once
// Runs a shell command for the tests that drive the game in a window; returns what it printed
// and sets `status` to what pclose says.

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

inline std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
    status = pclose(pipe);
    return output;
}

}  // namespace testsupport

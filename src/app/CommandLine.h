#pragma once
// The game's command line. Later layers add their own flags to AddOptions.

#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::string logLevel = "info";  // the lowest level shown on the terminal
    std::optional<unsigned long long> seed;
    std::optional<std::string> now;          // "yyyy-MM-dd-HH:mm:ss"
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    bool offline = false;
    double frameStep = 1.0 / 60.0;
    std::string windowRaster = "auto";  // auto, gpu, software

    void AddOptions(CLI::App& app);
};

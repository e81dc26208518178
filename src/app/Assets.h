#pragma once
// Where the game's assets are: the folder --assets names, else the installed one
// (<prefix>/share/morvanta beside <prefix>/bin), else the build tree's (bin/assets).

#include <filesystem>
#include <optional>

// Sets the engine's assets folder and logs it; false (with one error line) when none holds
// the resources.
bool UseAssets(const std::optional<std::filesystem::path>& given);

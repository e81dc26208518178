#pragma once
// Built-in resources under <assets>/Resources, loaded by path without extension
// ("Prefabs/UI/UIMain", "Sound/ClickCubeSound"). This first part loads texts; sprites,
// clips and templates join it as the engine grows.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // Tries ".txt", ".json", ".tsv" and no extension; logs one error and yields nothing when absent.
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);
};

}  // namespace engine

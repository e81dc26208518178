// Every one-line text of the shipped templates fits its box at any window scale: a line
// taller than its box is dropped, and the scale rounds the glyphs to the screen's pixels, so
// a box just as tall as the font's line loses its text in some windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace {

namespace fs = std::filesystem;

void CheckTexts(const nlohmann::json& node, const std::string& path, const std::string& file) {
    const std::string here = path + "/" + node.value("name", "?");
    const auto size = node.value("sizeDelta", nlohmann::json::array({0, 0}));
    const auto anchorMin = node.value("anchorMin", nlohmann::json::array({0.5, 0.5}));
    const auto anchorMax = node.value("anchorMax", nlohmann::json::array({0.5, 0.5}));
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "Text" || component.value("verticalOverflow", "Truncate") != "Truncate") continue;
        if (anchorMin[1] != anchorMax[1] || size[1].get<float>() <= 0) continue;  // stretched: sized by its parent
        engine::TextSettings settings;
        settings.fontSize = component.value("fontSize", settings.fontSize);
        if (component.contains("font")) settings.weight = engine::ParseFontWeight(component["font"].get<std::string>());
        settings.horizontalOverflow = engine::HorizontalOverflow::Overflow;
        if (component.value("bestFit", false)) continue;
        const engine::Rect box{0, 0, size[0].get<float>(), size[1].get<float>()};
        for (float scale : {0.5f, 0.6f, 0.679f, 0.75f, 0.85f, 0.93f, 1.0f, 1.25f, 1.5f, 2.0f}) {
            settings.pixelsPerUnit = scale;
            engine::TextLayoutResult layout;
            engine::TextLayout::Layout("Ag", settings, box, layout);
            EXPECT_EQ(layout.lines.size(), 1u) << file << " " << here << " (font " << settings.fontSize << ", box "
                                              << box.height << ") at scale " << scale;
        }
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CheckTexts(child, here, file);
}

TEST(TemplateTexts, EveryOneLineTextFitsItsBoxAtEveryWindowScale) {
    const fs::path prefabs = fs::path(MORVANTA_SOURCE_DIR) / "assets" / "Resources" / "Prefabs";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(prefabs)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CheckTexts(nlohmann::json::parse(in), "", entry.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 20);
}

}  // namespace

// How the shipped templates look, read from the files. No plain picture is drawn much larger
// than it was painted: one stretched past half again its pixels shows soft, stepped edges at
// the reference size (sliced and filled pictures stretch by design; the solid tint pictures
// have no edges). Every white title on a pop-up's ribbon carries the ink outline that keeps it
// readable on the pale purple. A coloured text (not white, which sits on buttons, ribbons and
// dark pills) stands out from the cream panels by at least 3:1, the least for large bold text;
// only an input's placeholder is left pale on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(MORVANTA_SOURCE_DIR) / "assets" / "Resources";
constexpr float kMostStretch = 1.5f;
const std::set<std::string> kTints = {"Image/UI/white", "Image/UI/circle"};

struct PictureSize {
    float width = 0, height = 0;
};

// The picture's size in reference pixels: the PNG's, over the sidecar's pixelsPerUnit.
std::optional<PictureSize> SizeOf(const std::string& sprite) {
    std::ifstream png(kResources / (sprite + ".png"), std::ios::binary);
    unsigned char header[24] = {};
    if (!png.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    auto word = [&](int at) {
        return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
               std::uint32_t(header[at + 2]) << 8 | header[at + 3];
    };
    float perUnit = 1;
    std::ifstream sidecar(kResources / (sprite + ".slice.json"));
    if (sidecar) perUnit = nlohmann::json::parse(sidecar, nullptr, false).value("pixelsPerUnit", 1.0f);
    return PictureSize{word(16) / perUnit, word(20) / perUnit};
}

// Largest stretch of a plain picture under `node`, its scale carried down from the parents.
void CheckPictures(const nlohmann::json& node, const std::string& path, float scale, const std::string& file) {
    const std::string here = path + "/" + node.value("name", "?");
    if (node.contains("scale") && node["scale"].is_array()) scale *= node["scale"][0].get<float>();
    const auto size = node.value("sizeDelta", nlohmann::json::array({100, 100}));
    const bool fixed = node.value("anchorMin", nlohmann::json::array({0.5, 0.5})) ==
                       node.value("anchorMax", nlohmann::json::array({0.5, 0.5}));
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "Image" || component.value("imageType", "Simple") != "Simple") continue;
        const std::string sprite = component.value("sprite", "");
        if (sprite.empty() || kTints.count(sprite) || !fixed) continue;
        const auto picture = SizeOf(sprite);
        if (!picture) continue;  // a missing picture is ResourcePathsTest's to report
        const float stretch = std::max(size[0].get<float>() * scale / picture->width,
                                       size[1].get<float>() * scale / picture->height);
        EXPECT_LE(stretch, kMostStretch) << file << " " << here << " draws " << sprite << " at " << stretch << "x";
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CheckPictures(child, here, scale, file);
}

void CheckTitles(const nlohmann::json& node, const std::string& path, const std::string& file) {
    const std::string here = path + "/" + node.value("name", "?");
    const auto components = node.value("components", nlohmann::json::array());
    bool whiteText = false, outlined = false;
    for (const auto& component : components) {
        whiteText |= component.value("type", "") == "Text" && component.value("color", "") == "#FFFFFF";
        outlined |= component.value("type", "") == "OutlineScript";
    }
    if (node.value("name", "") == "txtTitle" && whiteText) {
        EXPECT_TRUE(outlined) << file << " " << here;
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CheckTitles(child, here, file);
}

// WCAG relative luminance of "#RRGGBB".
double Luminance(const std::string& colour) {
    auto channel = [&](int at) {
        const double c = std::stoi(colour.substr(size_t(at), 2), nullptr, 16) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

double Contrast(const std::string& a, const std::string& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void CheckContrast(const nlohmann::json& node, const std::string& path, const std::string& file) {
    const std::string here = path + "/" + node.value("name", "?");
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        const auto found = component.find("color");
        const std::string colour = found != component.end() && found->is_string() ? found->get<std::string>() : "";
        if (component.value("type", "") != "Text" || colour.size() < 7 || node.value("name", "") == "Placeholder") continue;
        if (colour.substr(0, 7) == "#FFFFFF") continue;
        EXPECT_GE(Contrast(colour.substr(0, 7), "#FBF0DD"), 3.0) << file << " " << here << " " << colour;
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CheckContrast(child, here, file);
}

// Each shipped template, parsed, with its file name.
template <class Check>
void ForEachTemplate(Check check) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kResources / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        check(nlohmann::json::parse(in), entry.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 20);
}

TEST(TemplateLook, NoPlainPictureIsStretchedPastHalfAgainItsPixels) {
    ForEachTemplate([](const nlohmann::json& root, const std::string& file) { CheckPictures(root, "", 1, file); });
}

TEST(TemplateLook, EveryWhiteTitleIsOutlined) {
    ForEachTemplate([](const nlohmann::json& root, const std::string& file) { CheckTitles(root, "", file); });
}

TEST(TemplateLook, ColouredTextsStandOutFromThePanels) {
    ForEachTemplate([](const nlohmann::json& root, const std::string& file) { CheckContrast(root, "", file); });
}

}  // namespace

// Every picture, sound and template path that the game names must exist under
// assets/Resources: the literals in the sources and templates, and the sets the game builds at
// run time from its tables (faces, effect names, tracks, reward icons, skins, flags).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/File.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSourceDir = MORVANTA_SOURCE_DIR;
const fs::path kResources = kSourceDir / "assets" / "Resources";

// The extensions the loaders try for each top folder.
const std::map<std::string, std::vector<std::string>> kExtensions = {
    {"Image", {".png", ".jpg"}},
    {"Sound", {".ogg", ".wav", ".mp3"}},
    {"Prefabs", {".json"}},
};

// Named by the code before their templates are written (the board's templates are in
// progress). Each is skipped only while it is missing; drop it from here once it exists.
const std::set<std::string> kAwaitedTemplates = {"Prefabs/Cube"};

bool ResourceExists(const std::string& path) {
    auto top = kExtensions.find(path.substr(0, path.find('/')));
    if (top == kExtensions.end()) return false;
    for (const auto& ext : top->second) {
        if (fs::is_regular_file(kResources / (path + ext))) return true;
    }
    return false;
}

std::string ReadFile(const fs::path& file) { return engine::ReadFile(file).bytes.value_or(""); }

// Blanks out // and /* */ comments (keeping line breaks and string literals), so that paths
// given as examples in comments are not taken for paths the code loads.
std::string StripComments(const std::string& code) {
    std::string out = code;
    enum { Code, String, Char, Line, Block } state = Code;
    for (size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        char next = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '"') state = String;
                else if (c == '\'') state = Char;
                else if (c == '/' && next == '/') state = Line, out[i] = ' ';
                else if (c == '/' && next == '*') state = Block, out[i] = ' ', out[++i] = ' ';
                break;
            case String:
            case Char:
                if (c == '\\') ++i;
                else if ((state == String && c == '"') || (state == Char && c == '\'')) state = Code;
                break;
            case Line:
                if (c == '\n') state = Code;
                else out[i] = ' ';
                break;
            case Block:
                if (c == '*' && next == '/') state = Code, out[i] = ' ', out[++i] = ' ';
                else if (c != '\n') out[i] = ' ';
                break;
        }
    }
    return out;
}

struct Literal {
    std::string where;  // file:line
    std::string path;
};

// Literals that begin with a resource folder. A literal completed at run time (a prefix ending in
// '/', '_' or '-', a format with "{", or one followed by '+') is left to the explicit sets below.
std::vector<Literal> ResourceLiterals(const fs::path& file, const std::string& text) {
    static const std::regex literal(R"re("((?:Image|Sound|Prefabs)/[^"\\\n]*)")re");
    std::vector<Literal> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        const std::string path = (*it)[1];
        size_t after = it->position() + it->length();
        while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after]))) ++after;
        bool completedLater = path.ends_with('/') || path.ends_with('_') || path.ends_with('-') ||
                              path.find('{') != std::string::npos ||
                              path.find('%') != std::string::npos || (after < text.size() && text[after] == '+');
        if (completedLater) continue;
        size_t line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
        found.push_back({fs::relative(file, kSourceDir).string() + ":" + std::to_string(line), path});
    }
    return found;
}

std::vector<fs::path> FilesUnder(const fs::path& dir, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && extensions.contains(entry.path().extension().string())) {
            files.push_back(entry.path());
        }
    }
    return files;
}

void ExpectAllExist(const std::vector<std::string>& paths, const std::string& what) {
    for (const auto& path : paths) {
        EXPECT_TRUE(ResourceExists(path)) << what << ": no resource \"" << path << "\" under " << kResources;
    }
}

}  // namespace

TEST(ResourcePaths, EveryLiteralInSourcesAndTemplatesExists) {
    std::vector<Literal> literals;
    for (const auto& file : FilesUnder(kSourceDir / "src", {".cpp", ".h"})) {
        auto found = ResourceLiterals(file, StripComments(ReadFile(file)));
        literals.insert(literals.end(), found.begin(), found.end());
    }
    for (const auto& file : FilesUnder(kResources / "Prefabs", {".json"})) {
        auto found = ResourceLiterals(file, ReadFile(file));
        literals.insert(literals.end(), found.begin(), found.end());
    }
    for (const auto& literal : literals) {
        if (kAwaitedTemplates.contains(literal.path) && !ResourceExists(literal.path)) continue;
        EXPECT_TRUE(ResourceExists(literal.path)) << literal.where << " names \"" << literal.path << "\", which is missing";
    }
}

TEST(ResourcePaths, ScannerSkipsCommentsAndRunTimePaths) {
    const std::string code =
        "// \"Image/InComment\"\n"
        "/* \"Sound/InBlock\" */ auto a = \"Image/Skins/0/bg\";\n"
        "auto b = \"Sound/\" + name; auto c = \"Image/Skins/0/cube_\" + n; auto d = \"{0}{1}/bg\";\n"
        "auto g = std::string(\"Image/UI/btn_\") + colour; auto h = \"Sound/BGM\"\n    + n;\n"
        "auto e = \"http://x//y\"; auto f = \"Prefabs/Cube\";\n";
    auto found = ResourceLiterals(kSourceDir / "src" / "x.cpp", StripComments(code));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].path, "Image/Skins/0/bg");
    EXPECT_EQ(found[0].where, "src/x.cpp:2");
    EXPECT_EQ(found[1].path, "Prefabs/Cube");
    EXPECT_EQ(found[1].where, "src/x.cpp:6");
}

TEST(ResourcePaths, TileFacesAndBackgroundOfTheDrawnSkin) {
    // The board, the tiles and the home screen always draw skin folder 0.
    std::vector<std::string> paths = {"Image/Skins/0/bg"};
    for (int face = 1; face <= 30; ++face) paths.push_back("Image/Skins/0/cube_" + std::to_string(face));
    ExpectAllExist(paths, "tile faces");
}

// Drawn for each size, not scaled by the window manager: the title bar's 16 and 24 px, the
// task list's 32 to 64, the launcher's 128 and 256 (the window is given the 128).
TEST(ResourcePaths, TheWindowIconAtEachSize) {
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const fs::path png = kResources / "Image" / "UI" / ("app_icon_" + std::to_string(size) + ".png");
        auto bytes = engine::ReadFile(png);
        ASSERT_TRUE(bytes && (*bytes).size() > 24) << png << ": " << bytes.error;
        auto be32 = [&](size_t at) {
            uint32_t v = 0;
            for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>((*bytes)[at + i]);
            return static_cast<int>(v);
        };
        EXPECT_EQ(be32(16), size) << png << " width";
        EXPECT_EQ(be32(20), size) << png << " height";
    }
}

TEST(ResourcePaths, EffectSoundsAndBackgroundTracks) {
    std::vector<std::string> paths;
    for (const char* member : {"CreateCubesSound", "LevelUpSound", "EliminateSound", "UniversalButtonSound",
                               "RotarySound", "ClickCubeSound", "CollectCoinStar", "FaildSound", "GetCoin",
                               "GetPaypal", "GetPaypalStar"}) {
        paths.push_back(std::string("Sound/") + member);
    }
    for (int n = 1; n <= 5; ++n) paths.push_back("Sound/BGM" + std::to_string(n));
    ExpectAllExist(paths, "sounds");
}

TEST(ResourcePaths, RewardIconsOfPrizesAndProps) {
    std::vector<std::string> paths;
    for (const char* name : {"Coin", "Paypal", "Refresh", "Prompt", "Return"}) {
        paths.push_back(std::string("Image/RewardIcon/") + name);
    }
    ExpectAllExist(paths, "reward icons");
}

TEST(ResourcePaths, SkinPicturesOfTheCatalogue) {
    // Skins 0 to 6: shop entry and try-out picture id + 1; try-out 0 when nothing is left to try.
    std::vector<std::string> paths = {"Image/TryOutSkin/0"};
    for (int id = 0; id <= 6; ++id) {
        paths.push_back("Image/SkinItems/" + std::to_string(id + 1));
        paths.push_back("Image/TryOutSkin/" + std::to_string(id + 1));
    }
    ExpectAllExist(paths, "skins");
}

TEST(ResourcePaths, FlagOfEveryCountryInTheCashOutLists) {
    // Country codes come with the SDK's cash-out rows; the desktop simulator's rows are resources.
    static const std::regex abbr(R"re("abbr"\s*:\s*"([^"]*)")re");
    std::set<std::string> codes;
    for (const auto& file : FilesUnder(kResources, {".json", ".txt"})) {
        const std::string text = ReadFile(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), abbr); it != std::sregex_iterator(); ++it) {
            codes.insert((*it)[1]);
        }
    }
    std::vector<std::string> paths;
    for (const auto& code : codes) paths.push_back("Image/NationalFlag/" + code);
    ExpectAllExist(paths, "flags");
}

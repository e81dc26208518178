// A real window under Xvfb: the game binary shows the widget gallery, draws frames and
// saves what the window showed. Skipped where xvfb-run or the binary is missing. And a
// window that cannot be shown stops the game with a message.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "../../RunCommand.h"
#include "../../TempFolder.h"

#include "PictureCompare.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunCommand;

TEST(Window, TheGalleryIsDrawnInARealWindowUnderXvfb) {
    fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "morvanta";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempFolder temp("morvanta-window");
    const fs::path& folder = temp.Path();
    fs::path shot = folder / "window.png";
    // The X server's GL driver keeps allocations to the end of the process: leak checks
    // of a sanitized build belong to the headless tests, not to this child.
    std::string command = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                          "xvfb-run -a -s '-screen 0 1080x1920x24' " +
                          binary.string() + " --demo-widgets --frames 40 --data-dir " + folder.string() +
                          " --screenshot " + shot.string() + " 2>&1";
    int status = 0;
    std::string log = RunCommand(command, status);
    ASSERT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("running headless"), std::string::npos) << log;
    auto drew = log.find("Presentation: drew ");
    ASSERT_NE(drew, std::string::npos) << log;
    EXPECT_GT(std::stoi(log.substr(drew + 19)), 0) << log;

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(loaded) << log;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // Not blank: the gallery's many colours, and its purple header at the top.
    std::set<uint32_t> colours;
    SDL_LockSurface(picture);
    for (int y = 0; y < picture->h; y += 3) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < picture->w; x += 3) colours.insert(row[x] & 0xFFFFFF);
    }
    uint32_t header = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                        (picture->h / 100) * picture->pitch)[picture->w / 10];
    SDL_UnlockSurface(picture);
    EXPECT_GT(picture->h, picture->w);
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(header & 0xFF, (header >> 16) & 0xFF) << std::hex << header;  // more blue than red: the purple bar
    SDL_FreeSurface(picture);
}

// The engine's raster in the window shows the picture SDL's GL renderer shows.
TEST(Window, TheEnginesRasterAndTheGlRendererShowTheSamePicture) {
    fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "morvanta";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempFolder temp("morvanta-rasters");
    const fs::path& folder = temp.Path();
    SDL_Surface* shots[2] = {nullptr, nullptr};
    const char* rasters[2] = {"gpu", "software"};
    for (int i = 0; i < 2; ++i) {
        const fs::path shot = folder / (std::string(rasters[i]) + ".png");
        std::string command = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                              "xvfb-run -a -s '-screen 0 1080x1920x24' " +
                              binary.string() + " --demo-widgets --frames 20 --window-raster " + rasters[i] +
                              " --data-dir " + folder.string() + " --screenshot " + shot.string() + " 2>&1";
        int status = 0;
        std::string log = RunCommand(command, status);
        ASSERT_EQ(status, 0) << log;
        shots[i] = engine::test::LoadArgb(shot);
        ASSERT_TRUE(shots[i]) << log;
    }
    ASSERT_EQ(shots[0]->w, shots[1]->w);
    ASSERT_EQ(shots[0]->h, shots[1]->h);
    auto d = engine::test::Compare(shots[0], shots[1]);
    EXPECT_LT(d.meanAbs, 1.5);
    EXPECT_LT(d.farFraction, 0.005);
    for (SDL_Surface* s : shots) SDL_FreeSurface(s);
}

TEST(Window, AWindowThatCannotBeShownStopsTheGameWithAMessage) {
    fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "morvanta";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (fs::exists("/tmp/.X11-unix/X97531")) GTEST_SKIP() << "display :97531 exists here";
    testsupport::TempFolder temp("morvanta-nowindow");
    const fs::path& folder = temp.Path();
    // An X display that does not exist: SDL falls back to a driver that shows nothing. A
    // driver that shows nothing, asked for by name.
    for (const char* environment : {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97531",
                                    "env -u WAYLAND_DISPLAY DISPLAY=:97531 SDL_VIDEODRIVER=offscreen"}) {
        SCOPED_TRACE(environment);
        int status = 0;
        // SDL's D-Bus connection, opened once a display is named, is freed only by SDL_Quit:
        // libdbus's, not the game's, leak.
        std::string log = RunCommand(std::string(environment) + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                                         binary.string() +
                                         " --frames 600 --data-dir " + folder.string() + " 2>&1",
                                     status);
        ASSERT_TRUE(WIFEXITED(status)) << log;
        EXPECT_EQ(WEXITSTATUS(status), 3) << log;
        EXPECT_NE(log.find("morvanta: no window could be opened; stopping"), std::string::npos) << log;
        EXPECT_EQ(log.find("Presentation: drew "), std::string::npos) << log;
    }
}

}  // namespace

// The outlined ribbon titles look alike in a real window (SDL's GPU path under Xvfb) and
// offscreen (the software rasteriser): the same screen is shot both ways and compared.
// Skipped where xvfb-run or the game binary is missing.

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "../RunCommand.h"
#include "../TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunCommand;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
};

Picture Load(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    p.w = argb->w;
    p.h = argb->h;
    SDL_LockSurface(argb);
    for (int y = 0; y < p.h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        p.pixels.insert(p.pixels.end(), row, row + p.w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return p;
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

// Pixels of the title's outline colour (#3D1E6D, within a margin) inside a box.
int OutlinePixels(const Picture& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t c = p.At(x, y);
            n += std::abs(Channel(c, 16) - 0x3D) < 24 && std::abs(Channel(c, 8) - 0x1E) < 24 &&
                 std::abs(Channel(c, 0) - 0x6D) < 24;
        }
    return n;
}

TEST(OutlineWindow, TheOutlinedTitleLooksAlikeInAWindowAndOffscreen) {
    fs::path binary = fs::read_symlink("/proc/self/exe").parent_path() / "morvanta";
    if (!fs::exists(binary)) GTEST_SKIP() << "no game binary at " << binary;
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempFolder temp("morvanta-outline");
    const fs::path& folder = temp.Path();
    auto shoot = [&](const std::string& name, const std::string& prefix, const std::string& flags) {
        fs::path script = folder / (name + ".txt");
        std::ofstream(script) << "wait-active Canvas/UIManager/UINotice 8\nwait 0.5\ntap UINotice/BG/btnOk\nwait 0.5\n"
                                 "open UIDailyTask\nwait 1\nscreenshot "
                              << (folder / (name + ".png")).string() << "\nquit\n";
        int status = 0;
        fs::path data = folder / (name + "-data");
        std::string log = RunCommand(prefix + " " + binary.string() + " " + flags + " --seed 7 --data-dir " +
                                         data.string() + " --script " + script.string() + " 2>&1",
                                     status);
        EXPECT_EQ(status, 0) << log;
        return Load(folder / (name + ".png"));
    };
    // The X server's GL driver keeps allocations to the end of the process: leak checks of a
    // sanitized build belong to the headless run.
    Picture window = shoot("window",
                           "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                           "xvfb-run -a -s '-screen 0 1080x1920x24'",
                           "");
    Picture offscreen = shoot("offscreen", "env SDL_AUDIODRIVER=dummy", "--headless");
    ASSERT_EQ(window.w, 720);
    ASSERT_EQ(window.h, 1280);
    ASSERT_EQ(offscreen.w, window.w);
    ASSERT_EQ(offscreen.h, window.h);

    // The ribbon with its title, "Daily Tasks", at the top of the panel.
    const int x0 = 150, y0 = 150, x1 = 570, y1 = 232;
    int windowOutline = OutlinePixels(window, x0, y0, x1, y1);
    int offscreenOutline = OutlinePixels(offscreen, x0, y0, x1, y1);
    EXPECT_GT(offscreenOutline, 800);
    EXPECT_GT(windowOutline, 800);
    EXPECT_NEAR(windowOutline, offscreenOutline, offscreenOutline / 5);
    double total = 0;
    int far = 0, count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++count) {
            uint32_t a = window.At(x, y), b = offscreen.At(x, y);
            int worst = 0;
            for (int shift : {16, 8, 0}) {
                int d = std::abs(Channel(a, shift) - Channel(b, shift));
                total += d;
                worst = std::max(worst, d);
            }
            far += worst > 48;
        }
    RecordProperty("outline_pixels_window", windowOutline);
    RecordProperty("outline_pixels_offscreen", offscreenOutline);
    RecordProperty("mean_channel_difference_x100", int(100 * total / (3.0 * count)));
    RecordProperty("pixels_off_by_more_than_48", far);
    EXPECT_LT(total / (3.0 * count), 4.0);
    EXPECT_LT(far, count / 50);  // under 2% of the pixels differ by more than 48
}

}  // namespace

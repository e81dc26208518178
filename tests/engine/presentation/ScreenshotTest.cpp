// The widget gallery rendered headless matches the committed picture within a tolerance.

#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "PresentationFixture.h"
#include "engine/widgets/WidgetDemo.h"

namespace engine::test {
namespace {

const char* kReference = MORVANTA_SOURCE_DIR "/tests/engine/presentation/widget_demo.png";

struct Difference {
    double meanAbs = 0;        // per channel, 0..255
    double farFraction = 0;    // pixels with a channel off by more than 48
};

Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    long long sum = 0, far = 0;
    SDL_LockSurface(a);
    SDL_LockSurface(b);
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                int diff = std::abs(int((ra[x] >> shift) & 0xFF) - int((rb[x] >> shift) & 0xFF));
                sum += diff;
                worst = std::max(worst, diff);
            }
            if (worst > 48) ++far;
        }
    }
    SDL_UnlockSurface(a);
    SDL_UnlockSurface(b);
    double pixels = double(a->w) * a->h;
    d.meanAbs = sum / (pixels * 3);
    d.farFraction = far / pixels;
    return d;
}

SDL_Surface* LoadArgb(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

TEST_F(PresentationTest, WidgetGalleryLooksAsCommitted) {
    BuildWidgetDemo(GetScene());
    Step(5);
    auto shot = std::filesystem::temp_directory_path() / "morvanta_widget_demo.png";
    ASSERT_TRUE(presentation_->Screenshot(shot));
    // MORVANTA_UPDATE_REFERENCE=1 rewrites the committed picture after a deliberate change of look.
    if (const char* update = std::getenv("MORVANTA_UPDATE_REFERENCE"); update && std::string(update) == "1")
        std::filesystem::copy_file(shot, kReference, std::filesystem::copy_options::overwrite_existing);
    SDL_Surface* actual = LoadArgb(shot);
    SDL_Surface* expected = LoadArgb(kReference);
    ASSERT_TRUE(actual);
    ASSERT_TRUE(expected) << "no reference picture at " << kReference;
    ASSERT_EQ(actual->w, expected->w);
    ASSERT_EQ(actual->h, expected->h);
    Difference d = Compare(actual, expected);
    EXPECT_LT(d.meanAbs, 1.5) << "the picture differs from " << kReference << "; this run's picture: " << shot;
    EXPECT_LT(d.farFraction, 0.005) << "the picture differs from " << kReference << "; this run's picture: " << shot;
    SDL_FreeSurface(actual);
    SDL_FreeSurface(expected);
}

TEST_F(PresentationTest, AScreenshotIntoAMissingFolderSaysSo) {
    Step();
    AutomationResult shot = presentation_->Screenshot("/nonexistent-morvanta-folder/shot.png");
    EXPECT_FALSE(shot);
    EXPECT_EQ(shot.refusal, "there is no folder \"/nonexistent-morvanta-folder\"");
}

}  // namespace
}  // namespace engine::test

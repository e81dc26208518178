// The widget gallery rendered headless matches the committed picture within a tolerance.

#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "../../TempFolder.h"
#include "PictureCompare.h"
#include "PresentationFixture.h"
#include "engine/widgets/WidgetDemo.h"

namespace engine::test {
namespace {

// Steps a widget scene for five frames, saves it as a PNG and compares that file with a picture
// kept in the source tree. When the update variable is "1", the new shot is copied over the
// reference before either is loaded, so that run compares two equal files. A second test covers
// the refusal when the target folder does not exist.
const char* kReference = MORVANTA_SOURCE_DIR "/tests/engine/presentation/widget_demo.png";

TEST_F(PresentationTest, WidgetGalleryLooksAsCommitted) {
    BuildWidgetDemo(GetScene());
    Step(5);
    testsupport::TempFolder folder("morvanta-widget-demo");
    auto shot = folder / "widget_demo.png";
    ASSERT_TRUE(presentation_->Screenshot(shot));
    // MORVANTA_UPDATE_REFERENCE=1 rewrites the committed picture after a deliberate change of look.
    if (const char* update = std::getenv("MORVANTA_UPDATE_REFERENCE"); update && std::string(update) == "1")
        std::filesystem::copy_file(shot, kReference, std::filesystem::copy_options::overwrite_existing);
    SDL_Surface* actual = LoadArgb(shot);
    SDL_Surface* expected = LoadArgb(kReference);
    ASSERT_TRUE(actual);
    ASSERT_TRUE(expected) << "no reference picture at " << kReference;
    // Fatal on purpose: a size mismatch ends the test here, so Compare is only given surfaces of
    // equal size.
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
    // The refusal names the folder, not the picture's full path.
    EXPECT_EQ(shot.refusal, "there is no folder \"/nonexistent-morvanta-folder\"");
}

}  // namespace
}  // namespace engine::test

// The board as a player sees it, drawn offscreen. With MORVANTA_BOARD_SHOTS set to a
// folder, the pictures are kept there (docs/screenshots/board-*.png are made this way).

#include <gtest/gtest.h>

#include <cstdlib>

#include "BoardFixture.h"
#include "engine/widgets/SdlPresentation.h"

namespace boardtest {
namespace {

// Draws the board without a window and saves pictures of it; they are checked for size, not
// compared by pixel.
class BoardLook : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        presentation_ = engine::SdlPresentation::Create(Engine(), {.window = false, .renderHeadless = true});
        ASSERT_NE(presentation_, nullptr);
        Engine().SetPresentation(presentation_.get());
    }
    void TearDown() override {
        // The engine was given a raw pointer, so it must let go before the presentation is
        // destroyed.
        Engine().SetPresentation(nullptr);
        presentation_.reset();
        BoardFixture::TearDown();
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("MORVANTA_BOARD_SHOTS");
        // With the folder set, "deal" is saved as board-deal.png, otherwise as deal.png in the
        // test's own root.
        const fs::path png = folder ? fs::path(folder) / ("board-" + name + ".png") : Root() / (name + ".png");
        ASSERT_TRUE(presentation_->Screenshot(png)) << png;
        EXPECT_GT(fs::file_size(png), 1000u);
    }
    std::unique_ptr<engine::SdlPresentation> presentation_;
};

TEST_F(BoardLook, DealAndMidLevel) {
    UIMain& b = OpenBoard(12);
    Shot("deal");
    int taps = 0;
    // A match takes three tiles back out of the tray, so five may never be reached; 30 taps end
    // the loop anyway.
    while (b.model.TrayCubes().size() < 5 && taps < 30) {
        ItemCube* top = TopFree();
        ASSERT_NE(top, nullptr);
        Tap(top, 0.7);
        ++taps;
    }
    Seconds(0.8);
    for (auto* v : b.TrayCubes()) std::cerr << v->cubeInfo->size << " ";
    std::cerr << "\n";
    Shot("mid");
}

TEST_F(BoardLook, GuideOnLevelOne) {
    OpenBoard(1);
    Shot("guide");
}

}  // namespace
}  // namespace boardtest

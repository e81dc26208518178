// The board draws its tiles, their backs and its background from the selected skin, or
// from the tried one during a trial.

#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "data/DataManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"

namespace boardtest {
namespace {

using BoardSkin = BoardFixture;

// Compares sprites with those loaded from the skin's folder: the background, then face and back of
// each tile on the board. A failed ASSERT leaves this helper but not the test that called it.
void ExpectDrawnFrom(UIMain& board, int skin) {
    const std::string folder = "Image/Skins/" + std::to_string(skin) + "/";
    ASSERT_NE(board.BG, nullptr);
    EXPECT_EQ(board.BG->GetSprite(), engine::Sprite::Load(folder + "bg"));
    auto cubes = board.BoardCubes();
    ASSERT_FALSE(cubes.empty());
    for (ItemCube* cube : cubes) {
        auto* face = cube->BtnPositive->GetNode().GetComponent<engine::Image>();
        // The face number picks the picture, so this also catches a tile drawn with another tile's
        // face.
        EXPECT_EQ(face->GetSprite(), engine::Sprite::Load(folder + "cube_" + std::to_string(cube->cubeInfo->size)));
        EXPECT_EQ(cube->ImgBack->GetSprite(), engine::Sprite::Load(folder + "cube_back"));
    }
}

TEST_F(BoardSkin, TheSelectedSkinIsDrawnAndATrialDrawsTheTriedOneOnTheSkinChange) {
    auto& player = DataManager::Instance().playerData;
    player.skinID = 3;
    UIMain& board = OpenBoard(12);
    ExpectDrawnFrom(board, 3);
    player.isTryOutSkin = true;
    player.tryOutSkinId = 5;
    // Setting the trial fields does not redraw anything by itself here; the event tells the open
    // board to load again. The trial skin 5 must then win over the selected skin 3.
    EventManager::DispatchEvent(EventName::ChangeSkin);
    Frames(1);
    EXPECT_EQ(board.BG->GetSprite(), engine::Sprite::Load("Image/Skins/5/bg"));
}

}  // namespace
}  // namespace boardtest

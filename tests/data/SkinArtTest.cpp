// The skin folder the drawing screens use: the tried skin during a trial, else the
// selected one, and skin 0 for a number without pictures.

#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/SkinArt.h"

namespace {

TEST(SkinArt, TheTriedSkinWinsWhileTheTrialLastsAndAnUnknownNumberDrawsSkinZero) {
    struct Case {
        int selected;
        bool trying;
        int tried;
        int drawn;
    };
    for (Case c : {Case{3, false, 5, 3}, Case{2, true, 5, 5}, Case{6, false, 0, 6}, Case{7, false, 0, 0},
                   Case{-1, false, 0, 0}, Case{1, true, 42, 0}}) {
        PlayerData player;
        player.skinID = c.selected;
        player.isTryOutSkin = c.trying;
        player.tryOutSkinId = c.tried;
        EXPECT_EQ(SkinArt::DrawnSkin(player), c.drawn) << c.selected << " " << c.trying << " " << c.tried;
    }
    DataManager::Instance().playerData.skinID = 4;
    EXPECT_EQ(SkinArt::Picture("cube_12"), "Image/Skins/4/cube_12");
}

}  // namespace

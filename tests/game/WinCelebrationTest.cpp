// The win screen's show: it opens at the landing that empties the board, its panel enters
// once the last match has cleared, then the jingle, the stars one by one, the count.

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/UILevelUpTip.h"
#include "game/WinCelebration.h"
#include "ui/AudioController.h"

namespace boardtest {
namespace {

class WinShow : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Audio::UseRecorder();
        Manager().GetNode().AddComponent<AudioController>();  // the sounds go through it
    }
    // Wins level 1 so that its last tile is still flying when the one before it lands and
    // empties the board: the win screen opens while the last match is on its way.
    void TapAllQuickly(UIMain& b) {
        for (int guard = 0; b.model.BoardCubes().size() > 2 && guard < 50; ++guard) Tap(TopFree(), 0.6);
        Tap(TopFree(), 0.2);
        Tap(TopFree(), 0);
        for (int guard = 0; guard < 120 && !Active(UIName::UILevelUpTip); ++guard) Frames(1);
    }
    int Played(const char* clip) { return engine::Audio::Recorder()->CountPlayed(clip); }
};

TEST_F(WinShow, ThePanelWaitsForTheLastMatchThenTheStarsLandOneByOne) {
    UIMain& b = OpenBoard(1);
    engine::Audio::Recorder()->Clear();
    TapAllQuickly(b);
    ASSERT_TRUE(Active(UIName::UILevelUpTip));
    auto* win = Screen<UILevelUpTip>(UIName::UILevelUpTip);
    WinCelebration* show = win->Celebration();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(win->Content->LocalScale().x, 0);

    // Frame by frame: the panel stays hidden and silent while a tile of the last match
    // is still in the tray (flying in, or popping).
    auto tilesInTray = [&] { return static_cast<int>(b.trsCheckItemGrid->ChildCount()) - static_cast<int>(b.traySlotPositions.size()); };
    ASSERT_GT(tilesInTray(), 0) << "the last match is still on its way as the screen opens";
    int frames = 0;
    while (tilesInTray() > 0 && frames < 120) {
        EXPECT_LT(show->PanelAt(), 0) << "frame " << frames;
        EXPECT_EQ(Played("Sound/LevelUpSound"), 0) << "frame " << frames;
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(tilesInTray(), 0);
    EXPECT_GE(Played("Sound/EliminateSound"), 1);
    Frames(2);
    EXPECT_GE(show->PanelAt(), 0);
    EXPECT_GT(win->Content->LocalScale().x, 0);
    EXPECT_GT(show->Confetti()->AliveCount(), 0);

    // The stars land in turn, each with its chime. The buttons take taps from the panel's
    // entry, so the reward they pay reads whole on every frame (it once read "X0" for
    // 1.5 s); it swells once the stars have landed.
    ASSERT_TRUE(win->BtnGet->IsInteractable());
    ASSERT_TRUE(win->BtnCollect->IsInteractable());
    int landed = 0;
    float largest = 0;
    for (int f = 0; f < 240 && show->Running(); ++f) {
        Frames(1);
        ASSERT_GE(show->StarsLanded(), landed) << "stars never leave";
        ASSERT_LE(show->StarsLanded(), landed + 1) << "one at a time";
        landed = show->StarsLanded();
        EXPECT_EQ(Played("Sound/CollectCoinStar"), landed);
        EXPECT_EQ(win->txtNum->GetText(), "X350") << "frame " << f;
        const float scale = win->txtNum->GetNode().LocalScale().x;
        if (landed < 3) {
            EXPECT_EQ(scale, 1) << "the swell waits for the stars";
        }
        largest = std::max(largest, scale);
    }
    EXPECT_GT(largest, 1.2f);
    EXPECT_EQ(win->txtNum->GetNode().LocalScale().x, 1);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(Played("Sound/LevelUpSound"), 1);
    EXPECT_EQ(win->txtNum->GetText(), "X350");
    for (const char* star : {"imgStarL", "imgStarM", "imgStarR"})
        EXPECT_EQ(win->BG->Find(star)->LocalScale().x, 1) << star;
}

TEST_F(WinShow, NextBeforeThePanelEntersLeavesWithoutItAndDealsOnce) {
    UIMain& b = OpenBoard(1);
    engine::Audio::Recorder()->Clear();
    TapAllQuickly(b);
    auto* win = Screen<UILevelUpTip>(UIName::UILevelUpTip);
    ASSERT_NE(win, nullptr);
    win->OnBtnCollect();
    Seconds(2.5);
    EXPECT_FALSE(Active(UIName::UILevelUpTip));
    EXPECT_EQ(DataManager::Instance().playerData.level, 2);
    EXPECT_FALSE(win->Celebration()->Running());
    EXPECT_EQ(Played("Sound/CollectCoinStar"), 0);
    EXPECT_EQ(Played("Sound/LevelUpSound"), 0);
}

}  // namespace
}  // namespace boardtest

// The start scene and the life-cycle moments at which the player file is written and
// the advert-counter snapshot is sent, each in its order.

#include <mutex>
#include <string>
#include <vector>

#include "../LogCapture.h"
#include "HomeScreenFixture.h"
#include "data/DataManager.h"
#include "data/DataPath.h"
#include "data/FileSaver.h"
#include "data/SaveData.h"
#include "engine/input/Input.h"
#include "engine/audio/AudioSource.h"
#include "screens/GameStartup.h"
#include "screens/UISetting.h"
#include "ui/AudioController.h"
#include "ui/GameSound.h"
#include "ui/UIName.h"

namespace screentest {
namespace {

// Builds the game's real start scene and checks when it saves the player file and sends snapshots,
// and what the player sees and hears after start-up. The fixture turns two sources, matching log
// lines and the snapshot sender, into one list of words such as save, snapshot and quit, so a test
// can compare the order across both. Tests step frames, call Take to drop what start-up recorded,
// trigger a life-cycle change on the engine and compare what was added. The remaining tests let
// the loading screen run out, then look at the home overlay, the audio channels and the save
// notice.
class Startup : public HomeScreenFixture {
protected:
    // Replaces the fixture's own manager with the one the start scene creates, which is why the
    // instance is fetched after BuildScene. The log observer and the snapshot sender are installed
    // here, before any frame runs, so the snapshot of the first frame is recorded too.
    void BuildManager() override {
        GameStartup::RegisterComponents();
        GameStartup::BuildScene(Scene());
        manager_ = UIManager::Instance();
        // Record the save moments and the snapshots in one sequence.
        moments_.emplace(testsupport::LogCaptureOptions{
            .console = std::nullopt, .least = engine::LogLevel::Info, .observer = [this](const engine::LogMessage& m) {
                if (m.text.starts_with("write data：path：") && m.text.find("PlayerData.txt") != std::string::npos)
                    Note("save");
                else if (m.text == "OnApplicationQuit")
                    Note("quit");
            }});
        SaveData::SetNoteDataSender([this](const NoteData&) {
            Note("snapshot");
            // value_or returns the stored answer once there is one, so later snapshots cannot
            // overwrite what the first one saw.
            listsAtFirstSnapshot_ = listsAtFirstSnapshot_.value_or(!DataManager::Instance().allTaskInfo.empty());
        });
    }
    // The engine goes first, while the recorder still exists, because shutting down can save and
    // send and both end in Note. The log capture goes next, so its observer no longer points into
    // this fixture when the base class tears down.
    void TearDown() override {
        engine_.reset();
        moments_.reset();
        HomeScreenFixture::TearDown();
    }

    // The lock keeps the list whole if a log line is written on another thread while the test
    // thread reads it.
    void Note(const char* what) {
        std::lock_guard lock(mutex_);
        sequence_.push_back(what);
    }
    // Hands over the list and leaves it empty, so each call reports only the moments since the
    // previous one.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(sequence_, {});
    }

    // Empty until a snapshot is sent, then true if the task lists were already filled at the first
    // one. Comparing it with false therefore also fails when no snapshot was sent at all.
    std::optional<bool> listsAtFirstSnapshot_;

private:
    std::mutex mutex_;
    std::vector<std::string> sequence_;
    // Declared after the mutex and the list, so it is destroyed before them, as members go in
    // reverse order.
    std::optional<testsupport::LogCapture> moments_;
};

using Seq = std::vector<std::string>;

TEST_F(Startup, TheFirstFrameSendsTheSnapshotBeforeTheListsAndAsksForTheBanner) {
    Frames(1);
    EXPECT_EQ(Take(), Seq{"snapshot"});
    EXPECT_EQ(listsAtFirstSnapshot_, false);
    // The lists are filled by the end of the same frame, which together with the false above
    // places the snapshot before them within that frame.
    EXPECT_FALSE(DataManager::Instance().allTaskInfo.empty());
    EXPECT_EQ(sdk_->CountOf("GetInitState"), 1);
    auto banners = sdk_->CallsOf("CreateBanner");
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].args, (std::vector<std::string>{"320", "50", "false", "10", "0"}));
    EXPECT_EQ(Scene().RootNodes().front()->Name(), GameStartup::SaveDataNode) << "the save data comes first";
}

TEST_F(Startup, APlayerWhoBoughtNoAdsGetsNoBanner) {
    // Has to be set before the first frame, since that frame is where the banner is requested.
    DataManager::Instance().playerData.isVip = true;  // as read from the player file
    Frames(1);
    EXPECT_EQ(sdk_->CountOf("CreateBanner"), 0);
}

TEST_F(Startup, TheInitialisationAnswerReachesThePlayerRecordOnTheMainThread) {
    Frames(1);
    sdk_->AnswerInitState("adid-42", false, "organic", "g");
    Frames(2);
    EXPECT_EQ(DataManager::Instance().playerData.userId, "adid-42");
    EXPECT_FALSE(DataManager::Instance().playerData.isOrganic);
}

TEST_F(Startup, LosingFocusSavesThenSendsPausingAndResumingSendOnly) {
    Frames(2);
    Take();
    // No frame is stepped between these changes and Take, so the save and the snapshot must happen
    // inside the call itself.
    Engine().SetFocus(false);
    EXPECT_EQ(Take(), (Seq{"save", "snapshot"}));
    Engine().SetFocus(true);
    EXPECT_EQ(Take(), Seq{});
    Engine().SetPaused(true);
    EXPECT_EQ(Take(), Seq{"snapshot"});
    Engine().SetPaused(false);
    EXPECT_EQ(Take(), Seq{"snapshot"});
}

TEST_F(Startup, QuittingLogsAndSendsThenTheDestroyedSaveDataSavesAndSends) {
    Frames(2);
    Take();
    Engine().Shutdown();
    // The first pair belongs to the quit message, the second to the save data being destroyed with
    // the scene. The last save therefore comes after the quit snapshot, and a final snapshot
    // follows it.
    EXPECT_EQ(Take(), (Seq{"quit", "snapshot", "save", "snapshot"}));
}

TEST_F(Startup, TheBackKeyTwiceSavesQuitsAndTheShutdownSavesAgain) {
    Frames(2);
    Take();
    for (int press = 0; press < 2; ++press) {
        engine::Input::PressBack();
        Engine().Step();
        // Ends the current press before the next one, so the loop delivers two separate presses
        // and not one that lasts.
        engine::Input::BeginFrame();
    }
    EXPECT_TRUE(Engine().QuitRequested());
    Engine().Shutdown();
    // The leading save is written by the key handling before Shutdown is called. The other four
    // moments are the same as for a plain shutdown.
    EXPECT_EQ(Take(), (Seq{"save", "quit", "snapshot", "save", "snapshot"}));
}

TEST_F(Startup, TheGameOpensOnTheLoadingScreenAndReachesHomeWithTheOverlay) {
    Frames(1);
    EXPECT_NE(Scene().Find("Canvas/UIManager/UILoading"), nullptr);
    Seconds(5.2);
    // Find returning null means that the loading screen has left the scene and is not merely
    // hidden.
    EXPECT_EQ(Scene().Find("Canvas/UIManager/UILoading"), nullptr);
    EXPECT_TRUE(Manager().GetUIActive(UIName::UILogin));
    EXPECT_TRUE(Manager().GetUIActive(UIName::UIMainAllButton));
    EXPECT_TRUE(Manager().GetUIActive(UIName::UINotice));
}

engine::AudioSource& MusicChannel(UIManager& manager) { return *manager.audioController->BGAudioSource; }
engine::AudioSource& EffectsChannel(UIManager& manager) { return *manager.audioController->OtherAudioSource; }

TEST_F(Startup, AMutedPlayerStaysMutedWhenTheNextTrackStarts) {
    Frames(2);
    ASSERT_TRUE(Manager().audioController);
    EXPECT_FLOAT_EQ(MusicChannel(Manager()).Volume(), GameSound::MusicOnVolume);
    auto& player = DataManager::Instance().playerData;
    player.isOnMusic = false;
    player.isOnSound = false;
    GameSound::ApplyFlags(player);  // as at the next start-up
    // Starting a track must not put the music channel back to MusicOnVolume after ApplyFlags has
    // silenced it.
    Manager().audioController->RandomPlayBgm();  // the board after a level won
    EXPECT_EQ(MusicChannel(Manager()).Volume(), 0);
    EXPECT_EQ(EffectsChannel(Manager()).Volume(), 0);
}

TEST_F(Startup, TheSettingsSwitchesSetTheFlagsAndTheChannels) {
    Frames(2);
    auto* settings = Manager().GetUIComponent<UISetting>(UIName::UISetting);
    ASSERT_NE(settings, nullptr);
    Frames(1);
    auto& player = DataManager::Instance().playerData;
    // The OFF node is active only while the music is off. The reference is used again after the
    // screen has been closed and reopened, so this relies on the screen keeping its nodes.
    engine::Node& musicOff = *settings->GetNode().Find("BG/ToggleMusic/OFF");
    EXPECT_FALSE(musicOff.ActiveSelf());

    settings->OnMusicChanged(false);
    EXPECT_FALSE(player.isOnMusic);
    EXPECT_TRUE(musicOff.ActiveSelf());
    EXPECT_EQ(MusicChannel(Manager()).Volume(), 0);
    settings->OnMusicChanged(true);
    EXPECT_FLOAT_EQ(MusicChannel(Manager()).Volume(), 0.7f);

    settings->OnSoundChanged(false);
    EXPECT_FALSE(player.isOnSound);
    EXPECT_EQ(EffectsChannel(Manager()).Volume(), 0);
    EXPECT_TRUE(settings->GetNode().Find("BG/ToggleSound/OFF")->ActiveSelf());

    // Reopened, the switches show the stored flags and leave the channels alone.
    settings->Close();
    Seconds(0.4);
    // Changed directly in the record, so flag and channel now disagree. On reopening, the switch
    // must show off while the volume stays at 0.7, which shows that displaying a flag does not
    // apply it.
    player.isOnMusic = false;
    Manager().OpenUI(UIName::UISetting);
    EXPECT_TRUE(musicOff.ActiveSelf());
    EXPECT_FLOAT_EQ(MusicChannel(Manager()).Volume(), 0.7f);
}

// A save file that could neither be read nor moved aside is never written: the overlay of
// the home screen and the board says so for as long as the game runs.
void ProtectPlayerFile() { FileSaver::Instance().Protect(SaveData::FilePath(DataPath::PlayerDataFilePath)); }

// Returns null both when the overlay is not there yet and when it has no such node, so callers
// assert on the result before using it.
engine::Node* SaveNotice(UIManager& manager) {
    auto* overlay = manager.FindUI(UIName::UIMainAllButton);
    return overlay ? overlay->GetNode().Find("saveNotice") : nullptr;
}

TEST_F(Startup, AProgressThatCannotBeSavedIsShownOverHome) {
    Frames(1);
    // Locked before the overlay first appears, so the notice has to be visible by the time home is
    // reached.
    ProtectPlayerFile();  // as the start-up's load leaves it
    Seconds(5.2);
    ASSERT_NE(SaveNotice(Manager()), nullptr);
    EXPECT_TRUE(SaveNotice(Manager())->ActiveInHierarchy());
}

TEST_F(Startup, TheSaveNoticeStaysHiddenUntilAFileIsLockedOut) {
    Seconds(5.2);
    ASSERT_NE(SaveNotice(Manager()), nullptr);
    EXPECT_FALSE(SaveNotice(Manager())->ActiveSelf());
    ProtectPlayerFile();
    // The overlay is already open here, so it has to notice the lock by itself, within 1.1 seconds
    // and without being reopened.
    Seconds(1.1);
    EXPECT_TRUE(SaveNotice(Manager())->ActiveInHierarchy());
}

}  // namespace
}  // namespace screentest

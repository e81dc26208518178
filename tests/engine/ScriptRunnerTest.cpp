/*
 * Runs small text scripts against a real engine and a fake presentation, then checks what the
 * steps did, logged or counted as failures. A script is loaded whole, and a runner then works
 * through its lines, one Tick before each engine step. Steps reach the scene by node path, and
 * taps, back presses and text lookups go to the fake, which records or answers them. Loading can
 * refuse a script outright, while a step that fails while running is logged with its line and
 * counted.
 */
#include <algorithm>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/ScriptRunner.h"

using namespace engine;
using namespace std::string_literals;

namespace {

// Records what the script asks of the presentation.
class FakePresentation : public Presentation {
public:
    std::vector<std::string> taps;
    int backs = 0;
    AutomationResult Tap(Node& node) override {
        taps.push_back(node.Path());
        return AutomationResult::Done();
    }
    bool PressBack() override {
        ++backs;
        return true;
    }
    // Only a node named txtTips has a text here; any other node answers nullopt, which makes
    // expect-text fail on it.
    std::optional<std::string> TextOf(const Node& node) override {
        if (node.Name() == "txtTips") return "Press again to exit";
        return std::nullopt;
    }
};

class Script : public enginetest::EngineTest {
protected:
    Script() { engine.SetPresentation(&presentation); }
    // The network override is static and a script may leave it set, so it is cleared before the
    // next test.
    ~Script() override { Application::SetNetworkOverride(std::nullopt); }
    // Plays a script to its end and returns the number of failed steps. The frame limit keeps a
    // script that never finishes from hanging the test. The engine is not stepped after the tick
    // that finishes, so game time holds just the frames the script waited for.
    int Run(std::string_view text, int maxFrames = 1000) {
        ScriptRunner runner(engine);
        EXPECT_TRUE(runner.LoadText(text, "test.script"));
        for (int i = 0; i < maxFrames && !runner.Finished() && !engine.QuitRequested(); ++i) {
            runner.Tick();
            if (runner.Finished()) break;
            engine.Step();
        }
        return runner.Failures();
    }
    FakePresentation presentation;
};

}  // namespace

TEST_F(Script, DrivesTheRunAndChecksTheTree) {
    Node* canvas = scene.CreateNode("Canvas");
    Node* tips = canvas->AddChild("UITips")->AddChild("tipBg")->AddChild("txtTips");
    Node* popup = canvas->AddChild("UINotice");
    // Switched off so that expect-inactive has something to find.
    popup->SetActive(false);
    int failures = Run(R"(
        # a comment
        wait 0.1
        tap UITips/tipBg
        back
        network off
        clock 2026-05-01-08:00:00
        advance-clock 60
        expect-active Canvas/UITips
        expect-inactive UINotice
        expect-text tipBg/txtTips Press again to exit
        frames 3
    )");
    EXPECT_EQ(failures, 0);
    // The script gave only the end of the path, UITips/tipBg; the tap still reached the node under
    // Canvas.
    EXPECT_EQ(presentation.taps, (std::vector<std::string>{"Canvas/UITips/tipBg"}));
    EXPECT_EQ(presentation.backs, 1);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    // The clock was set to 08:00:00 and moved on by 60 s. Comparing 16 characters stops at the
    // minute, so the seconds do not matter.
    EXPECT_EQ(Clock::NowText().substr(0, 16), "2026-05-01-08:01");
    // Only the wait and the three frames take game time, 0.1 + 0.06 = 0.16 s; moving the clock on
    // by 60 s adds nothing to it.
    EXPECT_NEAR(Time::GameTime(), 0.1 + 3 * 0.02, 1e-6);
    (void)tips;
}

TEST_F(Script, FocusAndPauseReachComponents) {
    struct Watcher : Component {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    };
    auto* w = scene.CreateNode("W")->AddComponent<Watcher>();
    // Each step calls its handler once and in script order, with the lost and off forms passed on
    // as false.
    EXPECT_EQ(Run("focus lost\npause on\npause off\nfocus gained\n"), 0);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(Script, DumpLogsTheTree) {
    scene.CreateNode("Canvas")->AddChild("Hidden")->SetActive(false);
    EXPECT_EQ(Run("dump\ndump Canvas\n"), 0);
    // A dump is one log message with a line for each node, children indented by two spaces and
    // inactive nodes marked.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Canvas\n  Hidden (inactive)\n"));
}

// A failed step does not stop the script, so all four lines count: A is inactive, Missing does not
// exist, A has no text, and the wait runs out after 0.1 s. Lines are numbered from 1, and the wait
// still names its own line though it fails some frames later.
TEST_F(Script, FailingChecksAreCountedAndLoggedWithTheirLine) {
    scene.CreateNode("A")->SetActive(false);
    int failures = Run("expect-active A\ntap Missing\nexpect-text A hello\nwait-active A 0.1\n");
    EXPECT_EQ(failures, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"test.script\" line 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 4: \"A\" did not become active"));
}

TEST_F(Script, WaitActiveEndsWhenTheNodeAppears) {
    Node* n = scene.CreateNode("Later");
    n->SetActive(false);
    // Driven by hand rather than through Run, because the node must be switched on between two
    // ticks.
    ScriptRunner runner(engine);
    ASSERT_TRUE(runner.LoadText("wait-active Later 5\nquit\n", "s"));
    // Ten frames are 0.2 s, far short of the 5 s time-out, so the runner must still be waiting.
    for (int i = 0; i < 10; ++i) {
        runner.Tick();
        engine.Step();
    }
    EXPECT_FALSE(runner.Finished());
    n->SetActive(true);
    // One tick both ends the wait and runs the quit after it; no engine step is needed between two
    // steps that are ready.
    runner.Tick();
    EXPECT_TRUE(runner.Finished());
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(Script, UnknownStepRejectsTheWholeScriptAndNewStepsCanBeAdded) {
    ScriptRunner runner(engine);
    EXPECT_FALSE(runner.LoadText("wait 1\ndance now\n", "bad.script"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 2: unknown step \"dance\""));
    int answered = 0;
    // Steps are registered on the class, not on one runner, so the separate runner made inside Run
    // knows this one too.
    ScriptRunner::RegisterStep("answer-advert", [&](const ScriptLine&, ScriptRunner&) {
        ++answered;
        return StepResult::Done;
    });
    EXPECT_EQ(Run("answer-advert yes\n"), 0);
    EXPECT_EQ(answered, 1);
}

// Steps given nonsense fail on their line and do nothing; tabs separate words as spaces
// do; a file that is not text is refused whole, its bytes kept out of the log.
TEST_F(Script, NonsenseIsRefusedWithItsLineAndTabsAreBlanks) {
    scene.CreateNode("Canvas")->AddChild("UITips")->AddChild("txtTips");
    // One script with its expected outcome. With loads false LoadText must refuse the text, and
    // failures then stays 0 because no step has run.
    struct Case {
        std::string text;
        bool loads;
        int failures;
        std::string logged;  // a part of the error
        int backs = 0;
        std::vector<std::string> taps = {};
    };
    // The text with a zero byte is a std::string literal, since building it from a plain C string
    // would end at that byte. The refused encodings include a lead byte with nothing after it (C3)
    // and an overlong form (C0 AF), while a leading UTF-8 byte order mark is accepted and skipped.
    const std::vector<Case> cases = {
        {"back now\n", true, 1, "line 1: back takes nothing after it, not \"now\""},
        {"wait 0\nquit extra\n", true, 1, "line 2: quit takes nothing after it"},
        {"wait -3\n", true, 1, "line 1: wait needs seconds (0 or more)"},
        {"wait nan\n", true, 1, "wait needs seconds"},
        {"frames -5\n", true, 1, "line 1: frames needs a whole count (0 or more)"},
        {"frames 2.5\n", true, 1, "frames needs a whole count"},
        {"wait-active UITips -1\n", true, 1, "wait-active needs a path and an optional time-out"},
        {"wait-active UITips 1 2\n", true, 1, "wait-active needs a path and an optional time-out"},
        {"network off now\n", true, 1, "network needs off, on or auto"},
        {"dump Canvas UITips\n", true, 1, "dump takes one path at most"},
        {"\tback\ntap\tUITips\nwait\t 0.1\nexpect-text\ttxtTips\t Press again to exit\n", true, 0, "", 1,
         {"Canvas/UITips"}},
        {"wait 1\nback\0\n"s, false, 0, "cannot load \"test.script\": it is not text (a control byte or invalid UTF-8 on line 2)"},
        {"log \xFF\xFE\x01\n", false, 0, "it is not text"},
        {"log caf\xC3\n", false, 0, "on line 1"},
        {"log \xC0\xAF overlong\n", false, 0, "it is not text"},
        {"\xEF\xBB\xBFwait 0\n", true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        presentation.taps.clear();
        presentation.backs = 0;
        // The log is shared by the cases, so this index marks where the messages of the current
        // one begin.
        const size_t logged = log.Messages().size();
        ScriptRunner runner(engine);
        ASSERT_EQ(runner.LoadText(c.text, "test.script"), c.loads);
        for (int i = 0; i < 100 && !runner.Finished(); ++i) {
            runner.Tick();
            engine.Step();
        }
        EXPECT_EQ(runner.Failures(), c.failures);
        const auto messages = log.Messages();
        // A case that expects no message counts as found from the start.
        bool found = c.logged.empty();
        for (size_t i = logged; i < messages.size(); ++i) {
            const std::string& text = messages[i].text;
            found = found || (messages[i].level == LogLevel::Error && text.find(c.logged) != std::string::npos);
            // Messages of all levels are checked, not just errors: only line feeds and printable
            // ASCII, 0x20 to 0x7E, may appear.
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char b) { return b == '\n' || (b >= 0x20 && b < 0x7F); }))
                << "the script's bytes reached the log: " << text;
        }
        EXPECT_TRUE(found) << c.logged;
        EXPECT_EQ(presentation.backs, c.backs);
        EXPECT_EQ(presentation.taps, c.taps);
        // The engine is shared as well, so this also shows that the refused "quit extra" did not
        // ask for a quit.
        EXPECT_FALSE(engine.QuitRequested());
    }
}

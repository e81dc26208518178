#pragma once
// The UI automation runner (--script FILE): one step per line, run between frames.
//
//   # comment
//   wait 1.5                       game seconds (0 or more)
//   frames 10                      a whole count
//   wait-active Canvas/UILogin 10  until active in the hierarchy (fails after 10 s)
//   tap BG/btnPlay                 a node by path (a path's tail is enough); fails, pressing
//                                  nothing, when something else would take the press
//   back                           the back key
//   key escape | key return | key ctrl+z   a key or a chord (SDL's key names), pressed as a
//                                  player's: a focused input field takes it first
//   network off | on | auto
//   focus lost | gained            the application's focus
//   pause on | off                 the application paused and resumed
//   clock 2026-01-01-10:00:00      set the local date and time
//   advance-clock 3600             seconds
//   expect-active PATH | expect-inactive PATH
//   expect-text PATH Some text     the text the node shows
//   screenshot out.png
//   log any text
//   dump [PATH]                    log the tree (or a subtree) with classes and inactive marks
//   quit
//
// Words are separated by spaces or tabs. A failing step (a check that does not hold, or
// words the step does not take) logs "Script: \"file\" line N: ..." as an error and the
// script goes on; Failures() counts them. A file that is not text is refused whole.
// Later layers add verbs with RegisterStep.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Node;

struct ScriptLine {
    int number = 0;
    std::string verb;
    std::vector<std::string> args;  // split at spaces and tabs
    std::string rest;               // everything after the verb, as written
};

enum class StepResult { Done, Wait, Failed };

class ScriptRunner {
public:
    using Step = std::function<StepResult(const ScriptLine&, ScriptRunner&)>;
    static void RegisterStep(std::string verb, Step step);

    explicit ScriptRunner(Engine& engine);
    bool Load(const std::filesystem::path& file);
    bool LoadText(std::string_view text, std::string origin);

    void Tick();  // before each frame: runs steps until one waits
    bool Finished() const { return next_ >= lines_.size(); }
    int Failures() const { return failures_; }
    // Seconds the current step lets the loop rest (a "rest" step), or none: the loop steps.
    std::optional<double> RestLeft() const { return restLeft_; }

    // For steps
    Engine& GetEngine() const { return engine_; }
    double StepElapsed() const;          // seconds since the current step began (unscaled: an advert stops game time)
    long long StepFrames() const;        // frames since the current step began
    Node* FindNode(std::string_view path) const;  // exact path, else the first node whose path ends so
    StepResult Fail(const ScriptLine& line, std::string_view message);
    void SetRestLeft(double seconds) { restLeft_ = seconds; }

private:
    Engine& engine_;
    std::string origin_;
    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    bool stepBegun_ = false;
    double stepStartTime_ = 0;
    long long stepStartFrame_ = 0;
    int failures_ = 0;
    std::optional<double> restLeft_;
};

}  // namespace engine

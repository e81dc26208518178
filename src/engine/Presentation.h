#pragma once
// What the frame asks of the windowed half of the engine. The engine core calls these
// at their places in the frame; with no presentation (a plain headless run) the steps
// are empty. The presentation library implements it (window, renderer, widgets, input).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <utility>

namespace engine {

class Engine;
class Node;
class Scene;

// What an automation request did: done, or refused with the reason for the log. A tap
// presses the node it names or nothing at all ("\"Canvas/Cover\" covers its centre").
struct AutomationResult {
    bool done = false;
    std::string refusal;

    static AutomationResult Done() { return {true, {}}; }
    static AutomationResult Refused(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return done; }
};

class Presentation {
public:
    virtual ~Presentation() = default;

    // --- frame steps
    virtual void ProcessInput(Engine& /*engine*/) {}   // window and pointer events, keys
    virtual void RebuildLayout(Scene& /*scene*/) {}    // layout and mesh rebuilds
    virtual void Draw(Scene& /*scene*/) {}

    // --- waiting between frames (windowed runs)
    // Whether the next frame must run whatever the scene has scheduled: input waiting, a
    // picture still changing. One that cannot tell says yes.
    virtual bool NeedsFrame() const { return true; }
    // Waits up to `seconds` for input or a hand-over; returns at once when one is waiting.
    virtual void WaitForEvents(double /*seconds*/) {}

    // --- automation (the script runner)
    // Press and release at the node's centre, in the next frame.
    virtual AutomationResult Tap(Node& /*node*/) { return AutomationResult::Refused("no pointer input in this run"); }
    // The mouse moves over the node's centre, in the next frame (hover).
    virtual AutomationResult PointAt(Node& /*node*/) { return AutomationResult::Refused("no pointer input in this run"); }
    virtual bool PressBack() { return false; }              // the phone's back key
    // Keys (SDLK_*) going down together in the next frame and up in the one after: a chord
    // such as Ctrl+Z is the modifier and the key.
    virtual bool PressKeys(const std::vector<int>& /*keys*/) { return false; }
    virtual AutomationResult Screenshot(const std::filesystem::path& /*png*/) {
        return AutomationResult::Refused("nothing renders in this run");
    }
    virtual std::optional<std::string> TextOf(const Node& /*node*/) { return std::nullopt; }  // the text it shows
    virtual bool HasWindow() const { return false; }
};

}  // namespace engine

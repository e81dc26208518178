#pragma once
// What the frame asks of the windowed half of the engine. The engine core calls these
// at their places in the frame; with no presentation (a plain headless run) the steps
// are empty. The presentation library implements it (window, renderer, widgets, input).

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Engine;
class Node;
class Scene;

class Presentation {
public:
    virtual ~Presentation() = default;

    // --- frame steps
    virtual void ProcessInput(Engine& /*engine*/) {}   // window and pointer events, keys
    virtual void RebuildLayout(Scene& /*scene*/) {}    // layout and mesh rebuilds
    virtual void Draw(Scene& /*scene*/) {}

    // --- automation (the script runner); false when the presentation cannot do it
    virtual bool Tap(Node& /*node*/) { return false; }       // press and release at the node's centre
    virtual bool PressBack() { return false; }              // the back key (escape)
    virtual bool Screenshot(const std::filesystem::path& /*png*/) { return false; }
    virtual std::optional<std::string> TextOf(const Node& /*node*/) { return std::nullopt; }  // the text it shows
    virtual bool HasWindow() const { return false; }
};

}  // namespace engine

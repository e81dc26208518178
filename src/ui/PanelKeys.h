#pragma once
// What the desktop's Escape and Enter press on a pop-up, or on a panel inside one (a claim
// box, an explanation, a form), declared in its template:
//
//   { "type": "PanelKeys", "escape": "BG/btnClose", "enter": ["ItemGrid/*", "btnClose"] }
//
// Each is a button's path from this node, or a list of paths tried in order; "*" stands for
// any child. The first button found that shows and takes clicks is pressed; when none does,
// the key waits (a "No, thanks" that shows only after a delay). Escape is the panel's own
// close, its "No, thanks", or for a panel without either its safe choice; Enter is its
// primary free action (claim, collect, spin, OK, try again), never a purchase or a cash-out.
// The keys go to the top-most panel shown: the last one in drawing order.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class PanelKeys : public engine::Component {
public:
    std::vector<std::string> escape;
    std::vector<std::string> enter;

    engine::Button* EscapeTarget() const { return Target(escape); }
    engine::Button* EnterTarget() const { return Target(enter); }

    // The top-most panel shown under `screen` (the screen's own root included), or nullptr.
    static PanelKeys* TopPanel(engine::Node& screen);

    void Configure(const nlohmann::json& settings, const engine::TemplateContext& context) override;

private:
    engine::Button* Target(const std::vector<std::string>& paths) const;
};

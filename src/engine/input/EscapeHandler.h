#pragma once
// Something drawn over the game that Escape closes or steps back from (an overlay of its
// own, outside the screens the game manages). The game asks these before its own screens.

namespace engine {

class EscapeHandler {
public:
    virtual ~EscapeHandler() = default;
    // True when Escape was used here (closed something, or kept it because closing is not
    // allowed yet); false lets it go to what lies below.
    virtual bool OnEscape() = 0;
    // True while it shows something over the game (keys below it then wait).
    virtual bool IsShowing() const = 0;
};

}  // namespace engine

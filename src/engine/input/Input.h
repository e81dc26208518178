#pragma once
// Keys as game code polls them during a frame: what went down in this frame's input
// step, and what is held. The back key is the phone's back button; Escape is an ordinary
// key, which the game reads as a desktop player expects (one step back).

namespace engine {

class Input {
public:
    // True during the frame whose input step saw the back key go down.
    static bool BackKeyDown();
    // SDL key codes (SDLK_*).
    static bool GetKeyDown(int key);
    static bool GetKey(int key);
    static bool ControlHeld();  // either Ctrl key

    // For the input step and for tests and the automation script.
    static void BeginFrame();  // forgets the last frame's key presses
    static void PressKey(int key);
    static void ReleaseKey(int key);
    static void PressBack();
};

}  // namespace engine

/*
 * Keeps the current engine's key state: presses and the back flag last until BeginFrame clears
 * them, held keys until ReleaseKey, so BeginFrame has to run before a frame's keys are fed in.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include <SDL_keycode.h>

#include "engine/EngineState.h"

namespace engine {
namespace {

InputState& State() { return EngineState::Current().input; }

bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

}  // namespace

bool Input::BackKeyDown() { return State().back; }
bool Input::GetKeyDown(int key) { return Contains(State().down, key); }
bool Input::GetKey(int key) { return Contains(State().held, key); }
bool Input::ControlHeld() { return GetKey(SDLK_LCTRL) || GetKey(SDLK_RCTRL); }

void Input::BeginFrame() {
    InputState& state = State();
    state.down.clear();
    state.back = false;
}

void Input::PressKey(int key) {
    InputState& state = State();
    // A second PressKey without a release adds no second held entry, yet GetKeyDown still reports
    // it for that frame.
    if (!Contains(state.held, key)) state.held.push_back(key);
    state.down.push_back(key);
    if (key == SDLK_AC_BACK) state.back = true;
}

void Input::ReleaseKey(int key) { std::erase(State().held, key); }

void Input::PressBack() { State().back = true; }

}  // namespace engine

#include "engine/input/Input.h"

#include <algorithm>

#include <SDL_keycode.h>

namespace engine {

bool Input::BackKeyDown() { return back_; }
bool Input::GetKeyDown(int key) { return std::find(down_.begin(), down_.end(), key) != down_.end(); }
bool Input::GetKey(int key) { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void Input::BeginFrame() {
    down_.clear();
    back_ = false;
}

void Input::PressKey(int key) {
    if (!GetKey(key)) held_.push_back(key);
    down_.push_back(key);
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) back_ = true;
}

void Input::ReleaseKey(int key) { std::erase(held_, key); }

void Input::PressBack() { back_ = true; }

}  // namespace engine

#pragma once
// Screens find their widgets by slash paths below their own node when they are created.
// A path the template lacks logs one error naming the screen and the path.

#include <string_view>

#include "engine/Log.h"
#include "engine/Node.h"

template <class T>
T* FindWidget(const engine::Node& screen, std::string_view path) {
    engine::Node* node = path.empty() ? const_cast<engine::Node*>(&screen) : screen.Find(path);
    T* widget = node ? node->GetComponent<T>() : nullptr;
    if (!widget) engine::Log::Error("{}: template lacks \"{}\" or its widget", screen.Name(), path);
    return widget;
}

inline engine::Node* FindNode(const engine::Node& screen, std::string_view path) {
    engine::Node* node = screen.Find(path);
    if (!node) engine::Log::Error("{}: template lacks \"{}\"", screen.Name(), path);
    return node;
}


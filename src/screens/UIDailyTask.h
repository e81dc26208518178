#pragma once
// The daily task screen: one entry per task of the day's list, made once from the list's
// entry template and refilled from the current list each time the screen is shown.

#include <vector>

#include "engine/Component.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class ItemDailyTask;

class UIDailyTask : public engine::Component {
public:
    void Close();
    const std::vector<ItemDailyTask*>& Items() const { return items; }

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Refill();
    ItemDailyTask* CreateItem();

    engine::Node* BG = nullptr;
    engine::Button* BtnClose = nullptr;
    engine::Node* Content = nullptr;
    engine::Node* ItemTask = nullptr;
    std::vector<ItemDailyTask*> items;
};

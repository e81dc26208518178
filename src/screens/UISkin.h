#pragma once
// The skin shop: one entry per skin of the catalogue, in its order, refreshed each time
// the shop shows and whenever the skin changes. The entries are copies of the grid's
// hidden "ItemSkin".

#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
}

class ItemSkin;

class UISkin : public engine::Component {
public:
    void Refresh();
    void Close();

    std::vector<ItemSkin*> items;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ScaleIn();
    engine::Node* bg = nullptr;
    bool started_ = false;
};

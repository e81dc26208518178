#pragma once
// The skin shop: one entry per skin of the catalogue, in its order, refreshed each time
// the shop shows and whenever the skin changes.

#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
}

class ItemSkin;

class UISkin : public engine::Component {
public:
    static constexpr const char* EntryTemplate = "Prefabs/UI/ItemSkin";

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

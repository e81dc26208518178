#pragma once
// The list of kept withdrawals, oldest first. Entries are copies of the template's hidden
// "ItemRecord", named "ItemRecord0", "ItemRecord1"... by their place; each showing refills
// them and adds entries for records kept since.

#include <vector>

#include "engine/Component.h"

namespace engine {
class Node;
}

class ItemWithdrawalRecord;

class UIWithdrawalRecord : public engine::Component {
public:
    void Refresh();
    void Close();

    std::vector<ItemWithdrawalRecord*> items;

protected:
    void Start() override;
    void OnEnable() override;

private:
    ItemWithdrawalRecord* CreateItem();
    engine::Node* bg = nullptr;
    engine::Node* grid = nullptr;
    engine::Node* itemTemplate = nullptr;
    bool started_ = false;
};

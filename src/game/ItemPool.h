#pragma once
// The pool of tile views on the board's node "ItemCardPoolPos": idle views, last put
// first taken, at most 128. A view is put back with every tween of it ended, so no
// landing or elimination of its previous use can act on it once it is dealt again.

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class ItemCube;

class ItemPool : public engine::Component {
public:
    static constexpr int poolCapacity = 128;

    ItemCube* CreateItem();
    ItemCube* GetItemCube();
    void PutItem(ItemCube* view);
    void InitItem(ItemCube* view);
    int IdleCount() const { return static_cast<int>(ItemCardPool.size()); }

    std::vector<engine::Ref<ItemCube>> ItemCardPool;

protected:
    void Start() override;
};

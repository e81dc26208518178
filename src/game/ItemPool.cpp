/*
 * Stocks itself with idle views at start, then serves requests from the back of the list and
 * creates a view when the list is empty. Returned views are reset, hidden and moved under the
 * pool's node.
 */
#include "game/ItemPool.h"

#include "data/DataPath.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "game/ItemCube.h"

void ItemPool::Start() {
    ItemCardPool.reserve(poolCapacity);
    for (int i = 0; i < poolCapacity; ++i) {
        ItemCube* view = CreateItem();
        // A template that fails once would fail each time, so the filling stops.
        if (!view) break;
        PutItem(view);
    }
}

ItemCube* ItemPool::CreateItem() {
    auto cube = engine::Template::Load(DataPath::CubePrefab);
    if (!cube) return nullptr;
    engine::Node* node = cube->Instantiate(&GetNode());
    node->SetActive(true);
    node->SetLocalScale({1, 1, 1});
    auto* view = node->GetComponent<ItemCube>();
    if (!view) engine::Log::Error("ItemPool: \"{}\" has no ItemCube at its root", DataPath::CubePrefab);
    return view;
}

ItemCube* ItemPool::GetItemCube() {
    if (ItemCardPool.empty()) return CreateItem();
    engine::Ref<ItemCube> top = ItemCardPool.back();
    ItemCardPool.pop_back();
    ItemCube* view = top.Get();
    // The list does not keep views alive: one destroyed while idle is replaced by a new one.
    if (!view || view->GetNode().IsDestroying()) {
        engine::Log::Error("拿到一个空对象");
        return CreateItem();
    }
    view->GetNode().SetActive(true);
    view->Init();
    return view;
}

void ItemPool::PutItem(ItemCube* view) {
    if (!view) return;
    if (static_cast<int>(ItemCardPool.size()) >= poolCapacity) {
        view->KillTweens();
        view->GetNode().Destroy();
        return;
    }
    InitItem(view);
    ItemCardPool.push_back(view->SelfRef<ItemCube>());
}

void ItemPool::InitItem(ItemCube* view) {
    // Comes before the resets below, since a running tween would write its own position or scale
    // over them.
    view->KillTweens();
    view->Init();
    engine::Node& node = view->GetNode();
    node.SetActive(false);
    node.SetParent(&GetNode());
    node.SetLocalPosition({0, 0, 0});
    node.SetLocalRotation(0);
    node.SetLocalScale({1, 1, 1});
}

/*
 * Builds one shop entry per skin in Start and hands each its catalogue data again on every
 * refresh. OnEnable can come before Start has built the entries, so started_ holds back its
 * refresh and Start makes the first one itself. Entries and skins are matched by position alone.
 */
#include "screens/UISkin.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "screens/ItemSkin.h"
#include "screens/ScreenWidgets.h"
#include "ui/EventManager.h"
#include "ui/EventName.h"
#include "ui/FindWidget.h"
#include "ui/GameSound.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* GridPath = "BG/Scroll View/Viewport/trsSkinGrid";

}  // namespace

void UISkin::Start() {
    engine::Node& self = GetNode();
    bg = FindNode(self, "BG");
    engine::Node* grid = FindNode(self, GridPath);
    if (auto* close = FindWidget<engine::Button>(self, "BG/btnClose"))
        close->onClick().AddListener([this] {
            GameSound::PlayButtonSound();
            Close();
        });
    engine::Node* entry = FindNode(self, std::string(GridPath) + "/ItemSkin");
    // This entry is the pattern for the copies and is no skin itself; hiding it is why each copy
    // is switched on below.
    if (entry) entry->SetActive(false);
    if (grid && entry) {
        for (size_t i = 0; i < DataManager::Instance().allSkinInfo.size(); ++i) {
            engine::Node* node = engine::Instantiate(*entry, grid);
            if (!node) break;
            node->SetName("ItemSkin" + std::to_string(i));  // by catalogue place, for scripts and logs
            node->SetLocalScale({1, 1, 1});
            node->SetActive(true);
            if (auto* item = node->GetComponent<ItemSkin>()) items.push_back(item);
        }
    }
    EventManager::AddEvent(EventName::ChangeSkin, this, &UISkin::Refresh);
    started_ = true;
    Refresh();
}

void UISkin::OnEnable() {
    ScaleIn();
    if (started_) Refresh();
}

void UISkin::OnDestroy() {
    // Start may not have run yet, in which case there is no registration to take back.
    if (started_) EventManager::RemoveEvent(EventName::ChangeSkin, this, &UISkin::Refresh);
}

void UISkin::Refresh() {
    auto& skins = DataManager::Instance().allSkinInfo;
    // In catalogue order, so that each unlock can mark the next skin before it is shown.
    for (size_t i = 0; i < items.size() && i < skins.size(); ++i) items[i]->SetData(skins[i]);
}

void UISkin::ScaleIn() {
    // Looked up here as well, since the first showing may come before Start has set it.
    if (!bg) bg = FindNode(GetNode(), "BG");
    ScreenWidgets::PopIn(bg);
}

void UISkin::Close() { ScreenWidgets::PopOutThenHide(GetNode(), bg); }

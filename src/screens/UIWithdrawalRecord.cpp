/*
 * Keeps one row per withdrawal record, with items[i] always showing record i. Start builds the
 * rows for the records present, and each later showing runs Refresh, which refills them and lets
 * CreateItem append what is lacking.
 */
#include "screens/UIWithdrawalRecord.h"

#include <string>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "screens/ItemWithdrawalRecord.h"
#include "screens/ScreenWidgets.h"
#include "ui/FindWidget.h"

void UIWithdrawalRecord::Start() {
    engine::Node& self = GetNode();
    bg = FindNode(self, "BG");
    grid = FindNode(self, "BG/GridScroll/trsGrid");
    itemTemplate = FindNode(self, "BG/GridScroll/trsGrid/ItemRecord");
    ScreenWidgets::SetActive(itemTemplate, false);
    ScreenWidgets::BindClick(self, "BG/btnClose", [this] { Close(); });
    for (const auto& record : DataManager::Instance().allWithdrawalRecordInfo) {
        ItemWithdrawalRecord* item = CreateItem();
        // CreateItem fails for reasons that hold for every row, such as a missing template, so
        // trying the next record is pointless.
        if (!item) break;
        item->SetData(record);
    }
    started_ = true;
}

void UIWithdrawalRecord::OnEnable() {
    // OnEnable can run before Start, so the panel to animate is looked up here if needed.
    if (!bg) bg = FindNode(GetNode(), "BG");
    ScreenWidgets::PopIn(bg);
    if (started_) Refresh();
}

void UIWithdrawalRecord::Refresh() {
    const auto& records = DataManager::Instance().allWithdrawalRecordInfo;
    // With 3 rows and 5 records, rows 0 to 2 are reused and two are added. Rows are never removed,
    // so this relies on the records only growing.
    for (size_t i = 0; i < records.size(); ++i) {
        ItemWithdrawalRecord* item = i < items.size() ? items[i] : CreateItem();
        if (!item) break;
        item->SetData(records[i]);
    }
}

ItemWithdrawalRecord* UIWithdrawalRecord::CreateItem() {
    if (!itemTemplate || !grid) return nullptr;
    engine::Node* copy = engine::Instantiate(*itemTemplate, grid);
    if (!copy) return nullptr;
    // Named before push_back, so the size is still this row's index, starting at 0.
    copy->SetName("ItemRecord" + std::to_string(items.size()));
    copy->SetLocalRotation(0);
    copy->SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    auto* item = copy->GetComponent<ItemWithdrawalRecord>();
    if (!item) {
        engine::Log::Error("Prefabs/UI/UIWithdrawalRecord: the entry \"ItemRecord\" has no ItemWithdrawalRecord");
        return nullptr;
    }
    items.push_back(item);
    return item;
}

void UIWithdrawalRecord::Close() { ScreenWidgets::PopOutThenHide(GetNode(), bg); }

/*
 * Merge takes in server rows and ReSort puts the player's current values into the list. Both then
 * sort, renumber and copy the new rank back to myRank, in that order.
 */
#include "framework/PMData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "sdk/ReplyFields.h"

namespace {

using VoreloSDK::ReplyText;

// Two missing ids do not match, though comparing the optionals directly would call them equal.
bool SameSid(const PMRank& a, const PMRank& b) { return a.sid && b.sid && *a.sid == *b.sid; }

void RankByScore(std::vector<PMRank>& rows) {
    // Equal scores keep their order but get separate ranks: 5, 9, 9 becomes 9, 9, 5 with ranks 1,
    // 2, 3.
    std::stable_sort(rows.begin(), rows.end(), [](const PMRank& a, const PMRank& b) { return a.ceng > b.ceng; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].pm = static_cast<std::int32_t>(i + 1);
}

}  // namespace

void PMData::ReSort() {
    for (auto& row : rankList)
        if (SameSid(row, myRank)) row = myRank;
    RankByScore(rankList);
    for (const auto& row : rankList)
        if (SameSid(row, myRank)) myRank.pm = row.pm;
}

void PMData::Merge(const nlohmann::json& reply) {
    if (!reply.is_object()) return;
    if (auto own = reply.find("data"); own != reply.end()) myRank.Fill(*own);
    auto list = reply.find("list");
    if (list == reply.end() || !list->is_array() || list->empty()) return;
    for (const auto& element : *list) {
        if (!element.is_object()) continue;
        auto sid = ReplyText(element, "pm_sid");
        // A row without an id matches nothing and is appended.
        auto row = std::find_if(rankList.begin(), rankList.end(), [&](const PMRank& r) { return sid && r.sid == sid; });
        if (row == rankList.end()) row = rankList.insert(rankList.end(), PMRank{});
        row->Fill(element);
    }
    RankByScore(rankList);
    for (const auto& row : rankList)
        if (SameSid(row, myRank)) myRank.pm = row.pm;
}

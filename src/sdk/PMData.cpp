#include "sdk/PMData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "sdk/ReplyFields.h"

namespace VoreloSDK {

std::shared_ptr<PMRank> PMRank::FromJson(const nlohmann::json& row) {
    auto rank = std::make_shared<PMRank>();
    rank->sid = ReplyText(row, "pm_sid");
    rank->ceng = ReplyInt(row, "pm_ceng").value_or(0);
    rank->pm = static_cast<std::int32_t>(ReplyInt(row, "pm_paiming").value_or(999999));
    rank->group = ReplyInt(row, "pm_group").value_or(0);
    rank->icon = ReplyText(row, "pm_icon");
    rank->iconk = ReplyText(row, "pm_iconk");
    rank->nickname = ReplyText(row, "pm_nickname");
    rank->ext1 = ReplyText(row, "pm_ext1");
    rank->ext2 = ReplyText(row, "pm_ext2");
    rank->time = static_cast<std::int32_t>(ReplyInt(row, "pm_time").value_or(0));
    rank->pmType = static_cast<std::int32_t>(ReplyInt(row, "pm_type").value_or(0));
    rank->end = static_cast<std::int32_t>(ReplyInt(row, "pm_end").value_or(0));
    rank->country = ReplyText(row, "pm_country");
    rank->continuet = ReplyText(row, "pm_continent");
    return rank;
}

PMData PMData::FromJson(const std::optional<nlohmann::json>& reply) {
    PMData data;
    if (!reply || !reply->is_object() || reply->empty()) return data;
    if (auto list = reply->find("list"); list != reply->end() && list->is_array())
        for (const auto& row : *list) data.list.push_back(PMRank::FromJson(row));
    if (auto own = reply->find("data"); own != reply->end() && own->is_object()) data.myRank = PMRank::FromJson(*own);
    data.sum = ReplyInt(*reply, "sum").value_or(0);
    return data;
}

void PMData::ReSort() {
    auto mine = [this](const std::shared_ptr<PMRank>& row) {
        return myRank && row && row->sid && myRank->sid && *row->sid == *myRank->sid;
    };
    for (auto& row : list)
        if (mine(row)) row = myRank;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return (a ? a->ceng : 0) > (b ? b->ceng : 0);
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[i]->pm = static_cast<std::int32_t>(i + 1);
        if (mine(list[i])) myRank->pm = list[i]->pm;
    }
}

}  // namespace VoreloSDK

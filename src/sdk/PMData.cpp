/*
 * Turns leaderboard replies into rows and puts the player's own row in its place among them.
 * FromJson builds the page through PMRank::Fill, which reads each field with the lenient Reply
 * readers. ReSort then works on the shared row pointers, so list and myRank can refer to one
 * object.
 */
#include "sdk/PMData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "sdk/ReplyFields.h"

namespace VoreloSDK {

namespace {

template <class T>
void Take(T& field, std::optional<std::int64_t> value) {
    // An absent or unreadable value leaves the field as it was, which is how defaults survive a
    // partial row.
    if (value) field = static_cast<T>(*value);
}
void Take(std::optional<std::string>& field, std::optional<std::string> value) {
    if (value) field = std::move(value);
}

}  // namespace

void PMRank::Fill(const nlohmann::json& row) {
    if (!row.is_object()) return;
    Take(sid, ReplyText(row, "pm_sid"));
    Take(ceng, ReplyInt(row, "pm_ceng"));
    Take(pm, ReplyInt(row, "pm_paiming"));
    Take(group, ReplyInt(row, "pm_group"));
    Take(icon, ReplyText(row, "pm_icon"));
    Take(iconk, ReplyText(row, "pm_iconk"));
    Take(nickname, ReplyText(row, "pm_nickname"));
    Take(ext1, ReplyText(row, "pm_ext1"));
    Take(ext2, ReplyText(row, "pm_ext2"));
    Take(time, ReplyInt(row, "pm_time"));
    Take(pmType, ReplyInt(row, "pm_type"));
    Take(end, ReplyInt(row, "pm_end"));
    Take(country, ReplyText(row, "pm_country"));
    Take(continuet, ReplyText(row, "pm_continent"));
}

std::shared_ptr<PMRank> PMRank::FromJson(const nlohmann::json& row) {
    auto rank = std::make_shared<PMRank>();
    rank->Fill(row);
    return rank;
}

PMData PMData::FromJson(const std::optional<nlohmann::json>& reply) {
    PMData data;
    if (!reply || !reply->is_object() || reply->empty()) return data;
    // A list entry that is not an object still adds a row, one with default values such as rank
    // 999999.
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
    // Sharing the pointer lets the rank written below reach myRank too.
    for (auto& row : list)
        if (mine(row)) row = myRank;
    // Stable, so equal scores keep the order of the reply; a null row counts as score 0.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return (a ? a->ceng : 0) > (b ? b->ceng : 0);
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A null row gets no rank but still uses up its position.
        if (!list[i]) continue;
        list[i]->pm = static_cast<std::int32_t>(i + 1);
        if (mine(list[i])) myRank->pm = list[i]->pm;
    }
}

}  // namespace VoreloSDK

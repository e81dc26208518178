#include "framework/PMData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "sdk/ReplyFields.h"

namespace {

using VoreloSDK::ReplyInt;
using VoreloSDK::ReplyText;

template <class T>
void Take(T& field, std::optional<std::int64_t> value) {
    if (value) field = static_cast<T>(*value);
}
void Take(std::optional<std::string>& field, std::optional<std::string> value) {
    if (value) field = std::move(value);
}

bool SameSid(const PMRank& a, const PMRank& b) { return a.sid && b.sid && *a.sid == *b.sid; }

void RankByScore(std::vector<PMRank>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const PMRank& a, const PMRank& b) { return a.ceng > b.ceng; });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].pm = static_cast<std::int32_t>(i + 1);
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
        auto row = std::find_if(rankList.begin(), rankList.end(), [&](const PMRank& r) { return sid && r.sid == sid; });
        if (row == rankList.end()) row = rankList.insert(rankList.end(), PMRank{});
        row->Fill(element);
    }
    RankByScore(rankList);
    for (const auto& row : rankList)
        if (SameSid(row, myRank)) myRank.pm = row.pm;
}

#pragma once
// The values a read record may not keep: a balance that is NaN, infinite, negative or
// absurd, a negative count, a level past any real play, a text .NET cannot decode.
// Both readers pass every record and text through here, so they mend alike; each fix
// is named in `fixes` with its record and field.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

class SaveClamps {
public:
    explicit SaveClamps(std::vector<std::string>& fixes) : fixes_(fixes) {}

    // `item`: the record's place in its list, or -1 for the player record.
    void Apply(PlayerData& player, std::int64_t item = -1);
    void Apply(TaskInfo& task, std::int64_t item);
    void Apply(OnlineRewardInfo& reward, std::int64_t item);
    void Apply(WithdrawalRecordInfo& withdrawal, std::int64_t item);
    void Apply(SkinInfo& skin, std::int64_t item);

    // Whether `text` is well-formed UTF-8, and a copy with each ill-formed sequence (the
    // longest start of a valid one, or a single byte) replaced by U+FFFD, as .NET decodes.
    static bool IsUtf8(std::string_view text);
    static std::string ToUtf8(std::string_view text);
    // `text` into `out`, mended as above: .NET could not read the file back otherwise.
    static void AssignText(std::string& out, std::string_view text, std::string_view field, std::string_view record,
                           std::int64_t item, std::vector<std::string>& fixes);

private:
    std::vector<std::string>& fixes_;
};

#pragma once
// The binary form of the five record files (MS-NRBF, as .NET's BinaryFormatter writes
// them), so that saves move between the original app and ours both ways. Reading is
// lenient where .NET is: members are matched by name, unknown ones are ignored, missing
// ones keep their defaults. Unsafe values are clamped and named in `fixes`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

template <class T>
struct SaveRead {
    std::optional<T> value;          // nothing when the bytes cannot be read
    std::string error;               // what was wrong, when nothing was read
    std::vector<std::string> fixes;  // values clamped to sane ones, e.g. "coin: NaN -> 0"
};

class SaveFormat {
public:
    // The library every record class is recorded with: the original app's assembly.
    static constexpr std::string_view LibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::string Write(const PlayerData& player);
    static std::string Write(const std::vector<TaskInfo>& list);
    static std::string Write(const std::vector<OnlineRewardInfo>& list);
    static std::string Write(const std::vector<WithdrawalRecordInfo>& list);
    static std::string Write(const std::vector<SkinInfo>& list);

    static SaveRead<PlayerData> ReadPlayerData(std::string_view bytes);
    static SaveRead<std::vector<TaskInfo>> ReadTaskData(std::string_view bytes);
    static SaveRead<std::vector<OnlineRewardInfo>> ReadOnlineRewardData(std::string_view bytes);
    static SaveRead<std::vector<WithdrawalRecordInfo>> ReadWithdrawalRecordData(std::string_view bytes);
    static SaveRead<std::vector<SkinInfo>> ReadSkinData(std::string_view bytes);

    // Highest balances a player can plausibly reach; anything above is a damaged file.
    static constexpr float kMaxCoin = 1e9f;
    static constexpr float kMaxPaypal = 1e6f;
    static constexpr double kMaxWithdrawal = 1e6;
};

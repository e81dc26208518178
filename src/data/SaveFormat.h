#pragma once
// The binary form of the five record files (MS-NRBF, as .NET's BinaryFormatter writes
// them), so that saves move between the original app and ours both ways. Reading is
// lenient where .NET is: members are matched by name, unknown ones are ignored, missing
// ones keep their defaults. Unsafe values are clamped and named in `fixes`.
//
// Reading tries the direct reader (DirectReader) and hands whatever it does not take to
// the general one (GeneralReader); writing is SaveWriter's.

#include <string>
#include <string_view>
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SaveRead.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

class SaveFormat {
public:
    // The library every record class is recorded with: the original app's assembly.
    static constexpr std::string_view LibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    // How the list files' root class name starts.
    static constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";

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

    // The same for T = PlayerData or a list of one of the other records; the result's
    // `reader` tells whether the direct reader took the whole file. `by` General skips
    // the direct reader, so the two can be compared.
    template <class T>
    static SaveRead<T> Read(std::string_view bytes, SaveReader by = SaveReader::Direct);

    // Highest balances a player can plausibly reach; anything above is a damaged file.
    static constexpr float kMaxCoin = 1e9f;
    static constexpr float kMaxPaypal = 1e6f;
    static constexpr double kMaxWithdrawal = 1e6;
};

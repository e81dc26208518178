#pragma once
// Writes the five record files as Mono's BinaryFormatter does, byte for byte: the
// record class, or the `List<T>` class, its array, then its records in order.

#include <string>
#include <vector>

#include "data/OnlineRewardInfo.h"
#include "data/PlayerData.h"
#include "data/SkinInfo.h"
#include "data/TaskInfo.h"
#include "data/WithdrawalRecordInfo.h"

class SaveWriter {
public:
    static std::string Write(const PlayerData& player);
    static std::string Write(const std::vector<TaskInfo>& list);
    static std::string Write(const std::vector<OnlineRewardInfo>& list);
    static std::string Write(const std::vector<WithdrawalRecordInfo>& list);
    static std::string Write(const std::vector<SkinInfo>& list);
};

#pragma once
// Reads a record file of any layout .NET or Mono can write: the whole stream is parsed
// into a document first (nrbf::Parse), then the records are taken from it by member name.
// It alone mends what it reads (null texts, null items, numbers out of range) and names
// what was wrong with a file it refuses.

#include <string_view>
#include <vector>

#include "data/SaveRead.h"

class GeneralReader {
public:
    // For the five record classes (PlayerData, TaskInfo, OnlineRewardInfo,
    // WithdrawalRecordInfo, SkinInfo); every record is clamped (SaveClamps).
    template <class R>
    static SaveRead<R> ReadRecord(std::string_view bytes);
    template <class R>
    static SaveRead<std::vector<R>> ReadList(std::string_view bytes);

    // Whether a class name of the file names our class: namespaces of another build match.
    static bool SameClass(std::string_view fileName, std::string_view ours);
};

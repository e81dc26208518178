/*
 * Chooses the reader for a save file's bytes and leaves writing to SaveWriter. The named reads all
 * go through Read, which separates the player record from the lists by type. The direct reader
 * goes first unless the caller asks for the general one; what it fills is clamped here, and when
 * it declines, the general reader starts again on the same bytes.
 */
#include "data/SaveFormat.h"

#include <type_traits>

#include "data/DirectReader.h"
#include "data/GeneralReader.h"
#include "data/SaveClamps.h"
#include "data/SaveWriter.h"

namespace {

template <class R>
SaveRead<R> ReadRecordFile(std::string_view bytes, SaveReader by) {
    // `by` is tested first, so General never runs the direct reader. `direct` lives only in this
    // statement: whatever a declined attempt left in it is dropped.
    if (R direct; by == SaveReader::Direct && DirectReader::ReadRecord(bytes, direct)) {
        SaveRead<R> result;
        // The clamps write into the `fixes` of the very result returned, so the caller sees what
        // was changed. The default item, -1, marks the player record.
        SaveClamps(result.fixes).Apply(direct);
        result.value = std::move(direct);
        result.reader = SaveReader::Direct;
        return result;
    }
    return GeneralReader::ReadRecord<R>(bytes);
}

template <class R>
SaveRead<std::vector<R>> ReadListFile(std::string_view bytes, SaveReader by) {
    if (std::vector<R> direct; by == SaveReader::Direct && DirectReader::ReadList(bytes, direct)) {
        SaveRead<std::vector<R>> result;
        SaveClamps clamps(result.fixes);
        // The index goes along so that each fix names the record's place in the list, counted from
        // 0.
        for (size_t i = 0; i < direct.size(); ++i) clamps.Apply(direct[i], static_cast<std::int64_t>(i));
        result.value = std::move(direct);
        result.reader = SaveReader::Direct;
        return result;
    }
    // Nothing is clamped on this path, since the general reader passes its records through
    // SaveClamps itself.
    return GeneralReader::ReadList<R>(bytes);
}

}  // namespace

std::string SaveFormat::Write(const PlayerData& player) { return SaveWriter::Write(player); }
std::string SaveFormat::Write(const std::vector<TaskInfo>& list) { return SaveWriter::Write(list); }
std::string SaveFormat::Write(const std::vector<OnlineRewardInfo>& list) { return SaveWriter::Write(list); }
std::string SaveFormat::Write(const std::vector<WithdrawalRecordInfo>& list) { return SaveWriter::Write(list); }
std::string SaveFormat::Write(const std::vector<SkinInfo>& list) { return SaveWriter::Write(list); }

template <class T>
SaveRead<T> SaveFormat::Read(std::string_view bytes, SaveReader by) {
    // Has to be `if constexpr`: PlayerData has no value_type, so the list branch would not compile
    // for it.
    if constexpr (std::is_same_v<T, PlayerData>) return ReadRecordFile<T>(bytes, by);
    else return ReadListFile<typename T::value_type>(bytes, by);
}

// The template's body is visible only in this file, so each type that others read needs its
// instantiation here; a new record list without one fails at link time.
template SaveRead<PlayerData> SaveFormat::Read(std::string_view, SaveReader);
template SaveRead<std::vector<TaskInfo>> SaveFormat::Read(std::string_view, SaveReader);
template SaveRead<std::vector<OnlineRewardInfo>> SaveFormat::Read(std::string_view, SaveReader);
template SaveRead<std::vector<WithdrawalRecordInfo>> SaveFormat::Read(std::string_view, SaveReader);
template SaveRead<std::vector<SkinInfo>> SaveFormat::Read(std::string_view, SaveReader);

SaveRead<PlayerData> SaveFormat::ReadPlayerData(std::string_view bytes) { return Read<PlayerData>(bytes); }
SaveRead<std::vector<TaskInfo>> SaveFormat::ReadTaskData(std::string_view bytes) {
    return Read<std::vector<TaskInfo>>(bytes);
}
SaveRead<std::vector<OnlineRewardInfo>> SaveFormat::ReadOnlineRewardData(std::string_view bytes) {
    return Read<std::vector<OnlineRewardInfo>>(bytes);
}
SaveRead<std::vector<WithdrawalRecordInfo>> SaveFormat::ReadWithdrawalRecordData(std::string_view bytes) {
    return Read<std::vector<WithdrawalRecordInfo>>(bytes);
}
SaveRead<std::vector<SkinInfo>> SaveFormat::ReadSkinData(std::string_view bytes) {
    return Read<std::vector<SkinInfo>>(bytes);
}

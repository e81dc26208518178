#pragma once
// What reading one save file gives: the record or list, or why nothing could be read,
// and the values mended on the way.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// Which of the two readers produced a result: the direct one reads the usual files
// straight into the records; whatever it does not take goes to the general one.
enum class SaveReader : std::uint8_t { Direct, General };

template <class T>
struct SaveRead {
    std::optional<T> value;          // nothing when the bytes cannot be read
    std::string error;               // what was wrong, when nothing was read
    std::vector<std::string> fixes;  // values mended, e.g. "coin of PlayerData: nan -> 0"
    SaveReader reader = SaveReader::General;
};

// Where a value was mended: "coin of PlayerData", "amount of WithdrawalRecordInfo item 3".
inline std::string FixPlace(std::string_view field, std::string_view record, std::int64_t item = -1) {
    if (item < 0) return fmt::format("{} of {}", field, record);
    return fmt::format("{} of {} item {}", field, record, item);
}

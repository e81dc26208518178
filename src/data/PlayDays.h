#pragma once
// The calendar days on which the game already paid a sign-in, counted an active day or
// renewed the daily tasks. The player record keeps only the last date of each, so a device
// clock turned back would make an old day look new; these sets remember every recent day.
// Kept in "GameDays.json" of the data folder, beside the save files whose layouts stay as
// they are. Each set holds the latest kKept days; once one is full, a day older than all
// it keeps counts as seen, so that forgetting never reopens a day.

#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/PlayerData.h"

class PlayDays {
public:
    enum class Kind { SignIn, Active, TaskRenewal };
    static constexpr size_t kKept = 400;
    static constexpr std::string_view FileName = "GameDays.json";

    bool Seen(Kind kind, std::chrono::local_days day) const;
    // Adds the day; false when it was seen already (nothing changes then).
    bool Mark(Kind kind, std::chrono::local_days day);

    // The days the player record's own dates already stand for (files from before this one).
    void AddRecordDates(const PlayerData& player);

    std::string ToJson() const;
    static std::optional<PlayDays> FromJson(std::string_view text, std::string& error);

    // The file of the data folder: a missing one gives empty sets; a damaged one is logged,
    // kept aside and gives empty sets. Save() writes it crash-safe (FileSaver).
    static PlayDays Load();
    void Save() const;

private:
    std::set<std::chrono::local_days>& Days(Kind kind) { return days_[static_cast<size_t>(kind)]; }
    const std::set<std::chrono::local_days>& Days(Kind kind) const { return days_[static_cast<size_t>(kind)]; }

    std::array<std::set<std::chrono::local_days>, 3> days_;
};

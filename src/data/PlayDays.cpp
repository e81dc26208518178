#include "data/PlayDays.h"

#include <nlohmann/json.hpp>

#include "data/FileSaver.h"
#include "data/SaveData.h"
#include "data/SaveFileReader.h"
#include "engine/Clock.h"
#include "engine/Log.h"

namespace {

using Day = std::chrono::local_days;

constexpr std::array<const char*, 3> kKeys = {"signInPaid", "activeCounted", "tasksRenewed"};

std::string DayText(Day day) { return engine::Clock::Format(day).substr(0, 10); }

std::optional<Day> ParseDay(const std::string& text) {
    if (text.size() != 10) return std::nullopt;
    auto time = engine::Clock::Parse(text + "-00:00:00");
    if (!time || DayText(engine::Clock::Day(*time)) != text) return std::nullopt;
    return engine::Clock::Day(*time);
}

std::optional<Day> RecordDay(const std::string& text) {
    auto time = engine::Clock::Parse(text);
    if (!time) return std::nullopt;
    return engine::Clock::Day(*time);
}

}  // namespace

bool PlayDays::Seen(Kind kind, Day day) const {
    const auto& days = Days(kind);
    if (days.contains(day)) return true;
    return days.size() >= kKept && day < *days.begin();
}

bool PlayDays::Mark(Kind kind, Day day) {
    if (Seen(kind, day)) return false;
    auto& days = Days(kind);
    days.insert(day);
    while (days.size() > kKept) days.erase(days.begin());
    return true;
}

void PlayDays::AddRecordDates(const PlayerData& player) {
    if (auto day = RecordDay(player.lastReciveSignDate)) Mark(Kind::SignIn, *day);
    if (auto day = RecordDay(player.lastSignDate)) {
        Mark(Kind::Active, *day);
        // The list was renewed on the first start of that day, before its level began.
        Mark(Kind::TaskRenewal, *day);
    }
}

std::string PlayDays::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (size_t k = 0; k < kKeys.size(); ++k) {
        auto& list = json[kKeys[k]] = nlohmann::ordered_json::array();
        for (Day day : days_[k]) list.push_back(DayText(day));
    }
    return json.dump(1);
}

std::optional<PlayDays> PlayDays::FromJson(std::string_view text, std::string& error) {
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PlayDays days;
    for (size_t k = 0; k < kKeys.size(); ++k) {
        auto list = json.find(kKeys[k]);
        if (list == json.end()) continue;
        if (!list->is_array()) {
            error = std::string("\"") + kKeys[k] + "\" is not a list";
            return std::nullopt;
        }
        for (const auto& item : *list) {
            auto day = item.is_string() ? ParseDay(item.get<std::string>()) : std::nullopt;
            if (!day) {
                error = std::string("\"") + kKeys[k] + "\" holds " + item.dump() + ", not a date yyyy-MM-dd";
                return std::nullopt;
            }
            days.days_[k].insert(*day);
        }
        while (days.days_[k].size() > kKept) days.days_[k].erase(days.days_[k].begin());
    }
    return days;
}

PlayDays PlayDays::Load() {
    const auto file = SaveData::FilePath(FileName);
    auto content = SaveFileReader::Read(file, "PlayDays");
    if (!content) return {};
    std::string error;
    if (auto days = FromJson(*content, error)) return *std::move(days);
    engine::Log::Error("PlayDays: cannot read \"{}\": {}; {}, starting with no day seen", file.string(), error,
                       SaveFileReader::KeepAside(file));
    return {};
}

void PlayDays::Save() const { FileSaver::Instance().Save(SaveData::FilePath(FileName), ToJson()); }

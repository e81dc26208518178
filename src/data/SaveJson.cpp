/*
 * Turns save files into JSON text and back, and finds a file's kind from its name or its bytes.
 * Binary files pass through SaveFormat in both directions, with the field names of the layouts as
 * JSON keys; the level-use file is JSON already and is only parsed and printed again. A Result
 * carries either the text or an error, and reading adds the fixes made to clamped values.
 */
#include "data/SaveJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "data/Nrbf.h"
#include "data/SaveFormat.h"
#include "data/SaveLayouts.h"

namespace {

using Json = nlohmann::ordered_json;

// One row ties a kind to its short name, its file name and the record class found inside the file.
// The class is empty for level use, which is not a binary record file.
struct KindName {
    SaveKind kind;
    std::string_view name;
    std::string_view file;
    std::string_view className;
};

constexpr KindName kKinds[] = {
    {SaveKind::Player, "player", "PlayerData.txt", "PlayerData"},
    {SaveKind::Task, "task", "TaskData.txt", "TaskInfo"},
    {SaveKind::OnlineReward, "online", "OnlineRewardData.txt", "OnlineRewardInfo"},
    {SaveKind::WithdrawalRecord, "withdrawal", "WithdrawalRecordData.txt", "WithdrawalRecordInfo"},
    {SaveKind::Skin, "skin", "SkinData.txt", "SkinInfo"},
    {SaveKind::LevelUse, "leveluse", "LevelUseData.txt", ""},
};

template <class R>
Json RecordToJson(const R& record) {
    Json json = Json::object();
    // The ordered JSON type keeps insertion order, so the keys come out in the order of the
    // layout.
    ForEachField<R>([&](const auto& field) { json[std::string(field.name)] = record.*(field.member); });
    return json;
}

// Checks the JSON type before converting, because `get` alone would turn 1.5 into 1 for an int and
// throw for a string. On false, `out` is untouched.
template <class T>
bool JsonTo(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) return false;
        // Read wide first so the range can be tested: 3000000000 fits 64 bits but exceeds an int's
        // 2147483647 and is refused instead of wrapping.
        auto wide = value.get<std::int64_t>();
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max()) return false;
    } else {
        // Out of range, a float would be written as an infinity.
        if (!value.is_number()) return false;
        // A whole number such as 5 is accepted here as well. For a float, 1e39 is finite as a
        // double but above the float limit of about 3.4e38, so it is refused.
        auto wide = value.get<double>();
        if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<T>::max()) return false;
    }
    out = value.get<T>();
    return true;
}

// Keys may be left out, and their members keep the values `record` came with; an unknown key is an
// error, so a misspelt name does not pass unnoticed. `error` must be empty on entry, since the
// loop stops on it. After a failure `record` may be partly filled.
template <class R>
bool RecordFromJson(const Json& json, R& record, std::string& error) {
    if (!json.is_object()) {
        error = fmt::format("a {} must be an object", Layout<R>::className);
        return false;
    }
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        bool known = false, ok = true;
        ForEachField<R>([&](const auto& field) {
            // Leaves only the lambda for this field; the walk goes on to the next one.
            if (field.name != key) return;
            known = true;
            ok = JsonTo(value, record.*(field.member));
        });
        if (!known) error = fmt::format("{} has no member \"{}\"", Layout<R>::className, key);
        else if (!ok) error = fmt::format("member \"{}\" of {} has the wrong type or range", key, Layout<R>::className);
        if (!error.empty()) return false;
    }
    return true;
}

// Indents by two spaces. The `replace` handler puts U+FFFD where a string holds invalid UTF-8; the
// default handler would throw.
std::string Dump(const Json& json) { return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n"; }

template <class R>
SaveJson::Result ListToJson(const SaveRead<std::vector<R>>& read) {
    SaveJson::Result result{std::nullopt, read.error, read.fixes};
    // A refused file passes on its error and leaves the text unset.
    if (!read.value) return result;
    Json list = Json::array();
    for (const R& record : *read.value) list.push_back(RecordToJson(record));
    result.text = Dump(list);
    return result;
}

template <class R>
SaveJson::Result ListFromJson(const Json& json) {
    SaveJson::Result result;
    if (!json.is_array()) {
        result.error = fmt::format("a list of {} must be an array", Layout<R>::className);
        return result;
    }
    std::vector<R> list;
    for (const Json& item : json) {
        R record;
        // One bad record refuses the whole list: the text stays unset, so no shortened list is
        // written.
        if (!RecordFromJson(item, record, result.error)) return result;
        list.push_back(std::move(record));
    }
    result.text = SaveFormat::Write(list);
    return result;
}

}  // namespace

// Takes a short name or a file name, with or without folders: "saves/TaskData.txt" is cut to
// "TaskData.txt" and gives Task. The match is exact, including case.
std::optional<SaveKind> SaveJson::KindFromName(std::string_view name) {
    auto slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    for (const auto& k : kKinds)
        if (name == k.name || name == k.file) return k.kind;
    return std::nullopt;
}

std::string_view SaveJson::Name(SaveKind kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return {};
}

// Tries the binary form first. Bytes that do not parse as that but are valid JSON count as level
// use, whatever the JSON contains.
std::optional<SaveKind> SaveJson::DetectKind(std::string_view bytes) {
    std::string error;
    auto document = nrbf::Parse(bytes, error);
    if (!document) {
        if (Json::accept(bytes)) return SaveKind::LevelUse;
        return std::nullopt;
    }
    const nrbf::Object* root = document->Root();
    // Both the player record and the lists have a class object as their root, so another root is
    // none of these files.
    if (root->kind != nrbf::Object::Kind::Class) return std::nullopt;
    std::string_view name = root->metadata->name;
    for (const auto& k : kKinds) {
        if (k.className.empty()) continue;
        // The player file's root is the record itself, so the end of its name decides. A list's
        // root names its element in brackets, as in "List`1[[TaskInfo, ...", so "[[TaskInfo," is
        // searched for; the comma keeps a longer class name with the same start from matching.
        if (k.kind == SaveKind::Player ? name.ends_with(k.className)
                                       : name.find(fmt::format("[[{},", k.className)) != std::string_view::npos)
            return k.kind;
    }
    return std::nullopt;
}

SaveJson::Result SaveJson::ToJson(SaveKind kind, std::string_view bytes) {
    switch (kind) {
        case SaveKind::Player: {
            auto read = SaveFormat::ReadPlayerData(bytes);
            // The fixes go along because the JSON shows the clamped values, which may differ from
            // those in the file.
            Result result{std::nullopt, read.error, read.fixes};
            if (read.value) result.text = Dump(RecordToJson(*read.value));
            return result;
        }
        case SaveKind::Task: return ListToJson(SaveFormat::ReadTaskData(bytes));
        case SaveKind::OnlineReward: return ListToJson(SaveFormat::ReadOnlineRewardData(bytes));
        case SaveKind::WithdrawalRecord: return ListToJson(SaveFormat::ReadWithdrawalRecordData(bytes));
        case SaveKind::Skin: return ListToJson(SaveFormat::ReadSkinData(bytes));
        case SaveKind::LevelUse: {
            Result result;
            // The last argument turns exceptions off: bad input gives a discarded value, tested
            // next.
            auto json = Json::parse(bytes, nullptr, false);
            if (json.is_discarded()) result.error = "not JSON";
            else result.text = Dump(json);
            return result;
        }
    }
    return {};
}

SaveJson::Result SaveJson::FromJson(SaveKind kind, std::string_view text) {
    Result result;
    auto json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        result.error = "not JSON";
        return result;
    }
    switch (kind) {
        case SaveKind::Player: {
            PlayerData player;
            // Written only when every member was accepted; otherwise the result has just the
            // error.
            if (RecordFromJson(json, player, result.error)) result.text = SaveFormat::Write(player);
            return result;
        }
        case SaveKind::Task: return ListFromJson<TaskInfo>(json);
        case SaveKind::OnlineReward: return ListFromJson<OnlineRewardInfo>(json);
        case SaveKind::WithdrawalRecord: return ListFromJson<WithdrawalRecordInfo>(json);
        case SaveKind::Skin: return ListFromJson<SkinInfo>(json);
        case SaveKind::LevelUse:
            // Printed compactly, without the indentation and final line break that ToJson adds for
            // reading.
            if (!json.is_object()) result.error = "the level-use file must be an object";
            else result.text = json.dump();
            return result;
    }
    return result;
}

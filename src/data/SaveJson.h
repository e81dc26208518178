#pragma once
// The six save files as JSON, for support to inspect and repair a player's save
// (morvanta-save). A record is an object of its members in declaration order; a list
// file is an array of them; the level-use file is JSON already and passes through.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SaveKind { Player, Task, OnlineReward, WithdrawalRecord, Skin, LevelUse };

class SaveJson {
public:
    // "player", "task", "online", "withdrawal", "skin", "leveluse", or a file name such as
    // "PlayerData.txt".
    static std::optional<SaveKind> KindFromName(std::string_view name);
    // From the content: the root class of a binary file, or JSON for the level-use file.
    static std::optional<SaveKind> DetectKind(std::string_view bytes);
    static std::string_view Name(SaveKind kind);

    struct Result {
        std::optional<std::string> text;  // nothing on failure
        std::string error;
        std::vector<std::string> fixes;   // values clamped while reading (dump only)
    };
    static Result ToJson(SaveKind kind, std::string_view bytes);
    // Members missing from the JSON keep their defaults; a member of the wrong type or
    // an unknown member is an error, so that a typo cannot pass unseen.
    static Result FromJson(SaveKind kind, std::string_view json);
};

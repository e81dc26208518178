#pragma once
// One logged player action, as the game server's action log takes it.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

struct ActionLog {
    std::string actionType;
    std::int64_t time = 0;
    std::string action;
    std::string data;
};

// Any JSON flavour: Tool::ListToJson writes an ordered one.
template <class Json>
void to_json(Json& json, const ActionLog& log) {
    json = Json{{"actionType", log.actionType}, {"time", log.time}, {"action", log.action}, {"data", log.data}};
}

#pragma once
// The JSON form of plain lists: {"target": [ ...elements as objects... ]}. Elements
// need nlohmann to_json/from_json, as CashOutData.h gives its record.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

template <class T>
struct SerializableList {
    std::vector<T> target;
};

class Tool {
public:
    template <class T>
    static std::string ListToJson(const std::vector<T>& list) {
        nlohmann::ordered_json json;
        json["target"] = nlohmann::ordered_json::array();
        for (const T& item : list) json["target"].push_back(item);
        return json.dump();
    }

    // Nothing when the text is not JSON of that form.
    template <class T>
    static std::optional<std::vector<T>> ListFromJson(const std::string& text) {
        auto json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) return std::nullopt;
        SerializableList<T> list;
        auto target = json.find("target");
        if (target == json.end() || target->is_null()) return list.target;
        if (!target->is_array()) return std::nullopt;
        try {
            for (const auto& item : *target) list.target.push_back(item.get<T>());
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
        return list.target;
    }
};

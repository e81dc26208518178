#include "data/LevelData.h"

#include <cmath>
#include <limits>
#include <unordered_set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A failed read: the message names the element and the key.
struct ReadError {
    std::string what;
};

const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// `where` names the element for a message; it is only called when something is wrong,
// so that reading a sound file formats no text.
template <class Where>
int ReadInt(const json& value, Where&& where) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) throw ReadError{where() + " is out of range"};
            return static_cast<int>(v);
        }
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw ReadError{where() + " is out of range"};
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (std::floor(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw ReadError{where() + " is not an integer"};
        return static_cast<int>(v);
    }
    throw ReadError{where() + " is not a number"};
}

template <class Where>
float ReadCoordinate(const json& value, Where&& where) {
    if (!value.is_number()) throw ReadError{where() + " is not a number"};
    double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > LevelData::MaxCoordinate) throw ReadError{where() + " is out of range"};
    return static_cast<float>(v);
}

template <class Where>
const json& ReadArray(const json& value, Where&& where) {
    if (!value.is_array()) throw ReadError{where() + " is not an array"};
    if (value.size() > static_cast<std::size_t>(LevelData::MaxPositions))
        throw ReadError{fmt::format("{} has {} elements, more than {}", where(), value.size(), LevelData::MaxPositions)};
    return value;
}

engine::Vec3 ReadVc(const json& value, std::size_t index) {
    auto at = [index](const char* axis) { return [index, axis] { return fmt::format("lstCD[{}].vc{}", index, axis); }; };
    if (!value.is_object()) throw ReadError{at("")() + " is not an object"};
    engine::Vec3 vc;
    if (auto* x = Member(value, "x")) vc.x = ReadCoordinate(*x, at(".x"));
    if (auto* y = Member(value, "y")) vc.y = ReadCoordinate(*y, at(".y"));
    if (auto* z = Member(value, "z")) vc.z = ReadCoordinate(*z, at(".z"));
    return vc;
}

CubeData ReadPosition(const json& value, std::size_t index) {
    auto at = [index](const char* field) { return [index, field] { return fmt::format("lstCD[{}]{}", index, field); }; };
    if (!value.is_object()) throw ReadError{at("")() + " is not an object"};
    CubeData cd;
    if (auto* id = Member(value, "id")) cd.id = ReadInt(*id, at(".id"));
    if (auto* vc = Member(value, "vc")) cd.vc = ReadVc(*vc, index);
    if (auto* layer = Member(value, "layer")) cd.layer = ReadInt(*layer, at(".layer"));
    if (auto* ids = Member(value, "ids")) {
        const auto& list = ReadArray(*ids, at(".ids"));
        cd.ids.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            cd.ids.push_back(ReadInt(list[i], [index, i] { return fmt::format("lstCD[{}].ids[{}]", index, i); }));
    }
    return cd;
}

// Covering lists must name positions of this layout; a dangling one would leave a tile
// covered by nothing the player can ever remove, or by anything at all.
void CheckCoveringLists(const LevelData& level) {
    std::unordered_set<int> known;
    for (std::size_t i = 0; i < level.lstCD.size(); ++i) {
        if (!known.insert(level.lstCD[i].id).second)
            throw ReadError{fmt::format("lstCD[{}] repeats position id {}", i, level.lstCD[i].id)};
    }
    for (std::size_t i = 0; i < level.lstCD.size(); ++i) {
        for (int id : level.lstCD[i].ids) {
            if (!known.contains(id))
                throw ReadError{fmt::format("lstCD[{}].ids names unknown position {}", i, id)};
        }
    }
}

LevelData ReadLevel(const json& root) {
    if (!root.is_object()) throw ReadError{"the text is not a JSON object"};
    LevelData level;
    auto named = [](const char* key) { return [key] { return std::string(key); }; };
    if (auto* id = Member(root, "id")) level.id = ReadInt(*id, named("id"));
    if (auto* typeCount = Member(root, "typeCount")) level.typeCount = ReadInt(*typeCount, named("typeCount"));
    if (auto* lst = Member(root, "lstCD")) {
        const auto& list = ReadArray(*lst, named("lstCD"));
        level.lstCD.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) level.lstCD.push_back(ReadPosition(list[i], i));
    }
    CheckCoveringLists(level);
    return level;
}

// Coordinates are written as integers when they are whole, which authored layouts are.
std::string FormatCoordinate(float v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{}", v);
}

}  // namespace

std::optional<LevelData> LevelData::FromJson(std::string_view text, std::string* error) {
    try {
        json root = json::parse(text.begin(), text.end());
        return ReadLevel(root);
    } catch (const json::exception& e) {
        if (error) *error = fmt::format("not JSON: {}", e.what());
    } catch (const ReadError& e) {
        if (error) *error = e.what;
    }
    return std::nullopt;
}

std::string LevelData::ToJson() const {
    std::string out = fmt::format("{{\"id\":{},\"typeCount\":{},\"lstCD\":[", id, typeCount);
    for (std::size_t i = 0; i < lstCD.size(); ++i) {
        const CubeData& cd = lstCD[i];
        out += fmt::format("\n{{\"id\":{},\"vc\":{{\"x\":{},\"y\":{},\"z\":{}}},\"layer\":{},\"ids\":[{}]}}{}", cd.id,
                           FormatCoordinate(cd.vc.x), FormatCoordinate(cd.vc.y), FormatCoordinate(cd.vc.z), cd.layer,
                           fmt::join(cd.ids, ","), i + 1 < lstCD.size() ? "," : "");
    }
    out += "\n]}\n";
    return out;
}

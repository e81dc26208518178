#pragma once
// A tab-separated table: line 1 the column names, line 2 free text, then one row per
// line. Values stay text; callers convert them.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigData {
public:
    using Row = std::map<std::string, std::string>;
    using Query = std::map<std::string, std::string>;

    ConfigData() = default;
    ConfigData(std::string_view text, std::string_view name);  // `name` only for error lines

    const std::vector<Row>& getLines() const { return rows; }
    std::optional<Row> getLine(size_t index) const;
    // A row matches when every query column it has holds exactly the query's text.
    std::optional<Row> findOne(const Query& query) const;
    std::vector<Row> findAll(const Query& query) const;

    // Drops carriage returns at the end of the text, then splits at any of `separators`.
    static std::vector<std::string> Split(std::string_view text, std::string_view separators);
    void Append(const ConfigData& other);  // does nothing

    std::vector<Row> rows;

private:
    static bool Matches(const Row& row, const Query& query);
};

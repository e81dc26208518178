/*
 * Turns tab-separated text into rows that map column name to field text, and answers queries by
 * scanning them in file order. All parsing happens in the constructor, which logs bad lines and
 * does not throw for them; the look-ups return copies.
 */
#include "data/ConfigData.h"

#include "engine/Log.h"

namespace {

std::string_view DropCarriageReturn(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

ConfigData::ConfigData(std::string_view text, std::string_view name) {
    std::vector<std::string> lines = Split(text, "\n");
    if (lines.empty()) return;
    std::vector<std::string> columns = Split(DropCarriageReturn(lines[0]), "\t");
    if (lines.size() < 3) return;
    // Index 0 holds the column names and index 1 the free text. The logged number is this index,
    // so it counts from 0: the fifth line is reported as 4.
    for (size_t i = 2; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty()) {
            // A newline at the end of the text leaves one empty last line, which is normal and not
            // logged.
            if (i + 1 != lines.size()) engine::Log::Error("txt File error:{} line:{}", name, i);
            continue;
        }
        std::vector<std::string> fields = Split(DropCarriageReturn(line), "\t");
        // A wrong field count ends the load here, but the rows already read stay.
        if (fields.size() != columns.size()) {
            engine::Log::Error("txt File error:{} line:{}", name, i);
            return;
        }
        Row row;
        for (size_t c = 0; c < columns.size(); ++c) row[columns[c]] = std::move(fields[c]);
        rows.push_back(std::move(row));
    }
}

// The index counts data rows, so 0 is the third line when no empty line was skipped.
std::optional<ConfigData::Row> ConfigData::getLine(size_t index) const {
    if (index >= rows.size()) return std::nullopt;
    return rows[index];
}

// An empty query matches every row.
bool ConfigData::Matches(const Row& row, const Query& query) {
    for (const auto& [column, text] : query) {
        auto field = row.find(column);
        if (field != row.end() && field->second != text) return false;
    }
    return true;
}

std::optional<ConfigData::Row> ConfigData::findOne(const Query& query) const {
    for (const Row& row : rows)
        if (Matches(row, query)) return row;
    return std::nullopt;
}

std::vector<ConfigData::Row> ConfigData::findAll(const Query& query) const {
    std::vector<Row> found;
    for (const Row& row : rows)
        if (Matches(row, query)) found.push_back(row);
    return found;
}

// Empty parts are kept, which the field count relies on: "a\t\tb" split at tabs gives "a", "" and
// "b", and empty text gives one empty part.
std::vector<std::string> ConfigData::Split(std::string_view text, std::string_view separators) {
    while (text.ends_with('\r')) text.remove_suffix(1);
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find_first_of(separators, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

void ConfigData::Append(const ConfigData&) {}

/*
 * Rewrites one SQL text with ? or :name parameters into an SQLite and a PostgreSQL form, and later
 * puts named values into the order of the numbers given. The constructor collects the names that
 * Order walks, and draws an id from a process-wide counter that Count reports.
 */
#include <algorithm>
#include <atomic>
#include <cctype>

#include "server/SqlStorage.h"

namespace server::sql {
namespace {

// A local static is ready at first use, even for statements that are globals of other source
// files.
std::atomic<std::size_t>& Counter() {
    static std::atomic<std::size_t> counter{0};
    return counter;
}

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

// One pass over the text, outside quoted literals: each parameter gets its number, a name
// keeping the number of its first use; both dialects' texts are written as it goes.
Statement::Statement(std::string text) : id_(Counter()++) {
    bool named = false, positional = false;
    auto emit = [&](std::string_view sqlite, std::string_view postgres) {
        sqlite_ += sqlite;
        postgres_ += postgres;
    };
    // "a = :x OR b = :y OR c = :x" gets ?1, ?2, ?1 for SQLite and $1, $2, $1 for PostgreSQL.
    auto number = [&](std::size_t n) { emit("?" + std::to_string(n), "$" + std::to_string(n)); };
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '\'') {
            // A doubled quote needs no case of its own: 'it''s' is copied as two adjoining
            // literals.
            auto end = text.find('\'', i + 1);
            if (end == std::string::npos) end = text.size() - 1;
            emit(std::string_view(text).substr(i, end + 1 - i), std::string_view(text).substr(i, end + 1 - i));
            i = end + 1;
        } else if (c == '?') {
            positional = true;
            // An empty name takes the place, so that the list's size is the parameter's number.
            names_.emplace_back();
            number(names_.size());
            ++i;
        } else if (c == ':' && i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
            named = true;
            std::size_t end = i + 1;
            while (end < text.size() && NameChar(text[end])) ++end;
            std::string name = text.substr(i + 1, end - i - 1);
            std::size_t at = 0;
            while (at < names_.size() && names_[at] != name) ++at;
            if (at == names_.size()) names_.push_back(name);
            number(at + 1);
            i = end;
        } else if (text.compare(i, 7, "{rowid}") == 0) {
            // SQLite numbers every table's rows; PostgreSQL's tables have an id column for it.
            emit("rowid", "id");
            i += 7;
        } else {
            emit(std::string_view(&text[i], 1), std::string_view(&text[i], 1));
            ++i;
        }
    }
    if (named && positional) throw std::logic_error("SQL statement mixes ? and :name parameters: " + text);
}

std::size_t Statement::Count() { return Counter().load(); }

// A repeated name needs its value once. A missing value throws; one the text does not use is
// ignored.
std::vector<Param> Statement::Order(std::initializer_list<Named> values) const {
    std::vector<Param> ordered;
    ordered.reserve(names_.size());
    for (const auto& name : names_) {
        auto found = std::find_if(values.begin(), values.end(), [&](const Named& v) { return v.name == name; });
        if (found == values.end()) throw std::logic_error("SQL parameter :" + name + " has no value");
        ordered.push_back(found->value);
    }
    return ordered;
}

}  // namespace server::sql

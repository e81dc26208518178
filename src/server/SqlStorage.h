#pragma once
// The storage's one SQL layer: every statement and the logic around it are written once
// (SqlStorage.cpp) over a backend that knows its database's dialect. A backend renders the
// statements' text for its database, keeps them prepared per connection, and decides how a
// call's statements run: on which connection, in what transaction, retried when.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/Schema.h"
#include "server/Storage.h"

namespace server::sql {

// A statement broke a unique constraint (a name, a key): the callers that expect one catch it.
struct ConstraintError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Param {
    enum class Kind { Null, Int, Text } kind = Kind::Null;
    std::int64_t number = 0;
    std::string_view text;

    Param(std::nullptr_t) {}
    Param(std::int64_t value) : kind(Kind::Int), number(value) {}
    Param(std::int32_t value) : kind(Kind::Int), number(value) {}
    Param(const std::string& value) : kind(Kind::Text), text(value) {}
    Param(const char* value) : kind(Kind::Text), text(value) {}
    Param(const std::optional<std::string>& value) {
        if (value) *this = Param(*value);
    }
};

// A parameter by its name in the statement's text (":name").
struct Named {
    std::string_view name;
    Param value;
};

// One statement of the layer, written in the SQL both databases read, its parameters either
// all "?" (bound by position) or all ":name" (bound by name, a name used as often as needed),
// and "{rowid}" for the column numbering a table's rows in insertion order.
class Statement {
public:
    explicit Statement(std::string text);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // From 0, dense: a backend's per-connection cache is indexed by it.
    std::size_t Id() const { return id_; }
    static std::size_t Count();
    // The text for the dialect: parameters numbered ("?N" or "$N"), {rowid} spelt out.
    const std::string& Text(SqlDialect dialect) const { return dialect == SqlDialect::Sqlite ? sqlite_ : postgres_; }
    std::size_t Parameters() const { return names_.size(); }
    // The named values in the order of the statement's parameters; throws on a missing name.
    std::vector<Param> Order(std::initializer_list<Named> values) const;

private:
    std::size_t id_;
    std::vector<std::string> names_;  // by position; empty names for "?"
    std::string sqlite_, postgres_;
};

class Row {
public:
    virtual bool IsNull(int column) const = 0;
    virtual std::int64_t Int(int column) const = 0;
    virtual std::string Text(int column) const = 0;

protected:
    ~Row() = default;
};

using RowHandler = std::function<void(const Row&)>;

// One connection, within the mode the backend was asked for.
class Session {
public:
    // Runs the statement with its parameters by position, each row to onRow; the rows it
    // changed (inserted, updated or deleted).
    virtual std::int64_t Execute(const Statement& statement, std::span<const Param> params,
                                 const RowHandler& onRow) = 0;

    std::int64_t Run(const Statement& statement, std::initializer_list<Param> params, const RowHandler& onRow = {}) {
        return Execute(statement, std::span<const Param>(params.begin(), params.size()), onRow);
    }
    std::int64_t RunNamed(const Statement& statement, std::initializer_list<Named> params,
                          const RowHandler& onRow = {}) {
        auto ordered = statement.Order(params);
        return Execute(statement, std::span<const Param>(ordered), onRow);
    }

protected:
    ~Session() = default;
};

class Backend {
public:
    // Read: one statement (or several needing no common snapshot) that changes nothing.
    // Write: one statement, atomic by itself. Transaction: several statements, all or none.
    // A backend may run work again (a deadlock, a serialization failure): work starts afresh
    // each time.
    enum class Mode { Read, Write, Transaction };
    virtual ~Backend() = default;
    virtual void Run(Mode mode, const std::function<void(Session&)>& work) = 0;
};

std::unique_ptr<Storage> MakeStorage(std::unique_ptr<Backend> backend);

}  // namespace server::sql

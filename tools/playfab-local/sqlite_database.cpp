#include "tools/playfab-local/sqlite_database.h"

#include "runtime/errors.h"

#include <sqlite3.h>

namespace PlayFabLocal
{
namespace
{

[[noreturn]] void Fail(sqlite3* database, std::string_view what)
{
    throw Runtime::InvalidOperationException(std::string{what} + ": " + sqlite3_errmsg(database));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* database, std::string_view sql) : _database(database)
{
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) !=
        SQLITE_OK)
    {
        Fail(database, "Cannot prepare a state query");
    }
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _database(other._database), _statement(other._statement)
{
    other._statement = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(_statement);
}

void SqliteStatement::Bind(int index, std::string_view text)
{
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, std::int64_t number)
{
    sqlite3_bind_int64(_statement, index, number);
}

void SqliteStatement::Bind(int index, Blob blob)
{
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of an
    // empty BLOB; a zero-length upload must stay distinguishable from no upload.
    if (blob.bytes.empty())
    {
        sqlite3_bind_zeroblob(_statement, index, 0);
        return;
    }
    sqlite3_bind_blob64(_statement, index, blob.bytes.data(), blob.bytes.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, std::nullopt_t)
{
    sqlite3_bind_null(_statement, index);
}

bool SqliteStatement::Step()
{
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW)
    {
        return true;
    }
    if (result != SQLITE_DONE)
    {
        Fail(_database, "A state query failed");
    }
    return false;
}

void SqliteStatement::Run()
{
    while (Step())
    {
    }
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

std::string SqliteStatement::Text(int column) const
{
    const auto* text = sqlite3_column_text(_statement, column);
    if (text == nullptr)
    {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

std::optional<std::string> SqliteStatement::OptionalText(int column) const
{
    if (IsNull(column))
    {
        return std::nullopt;
    }
    return Text(column);
}

std::int64_t SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(_statement, column);
}

std::optional<std::int64_t> SqliteStatement::OptionalInteger(int column) const
{
    if (IsNull(column))
    {
        return std::nullopt;
    }
    return Integer(column);
}

std::string SqliteStatement::BlobBytes(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
    if (bytes == nullptr)
    {
        return {};
    }
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

SqliteDatabase::SqliteDatabase(const std::string& path)
{
    const std::string name = path.empty() ? ":memory:" : path;
    if (sqlite3_open_v2(name.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
    {
        const std::string message = "Cannot open the state file '" + path + "': " + sqlite3_errmsg(_database);
        sqlite3_close(_database);
        throw Runtime::InvalidOperationException(message);
    }
    Execute("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(_database);
}

int SqliteDatabase::Changes() const
{
    return sqlite3_changes(_database);
}

void SqliteDatabase::Execute(std::string_view sql)
{
    const std::string text{sql};
    char* message = nullptr;
    if (sqlite3_exec(_database, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
    {
        const std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw Runtime::InvalidOperationException("A state update failed: " + reason);
    }
}

} // namespace PlayFabLocal

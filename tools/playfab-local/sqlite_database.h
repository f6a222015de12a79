#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

struct sqlite3;
struct sqlite3_stmt;

namespace PlayFabLocal
{

/// Bytes bound as a BLOB rather than as text.
struct Blob
{
    std::string_view bytes;
};

/// One prepared statement; values are bound in order, rows are read by column index.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3* database, std::string_view sql);
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    ~SqliteStatement();

    void Bind(int index, std::string_view text);
    void Bind(int index, const std::string& text) { Bind(index, std::string_view{text}); }
    void Bind(int index, const char* text) { Bind(index, std::string_view{text}); }
    void Bind(int index, std::int64_t number);
    void Bind(int index, int number) { Bind(index, static_cast<std::int64_t>(number)); }
    void Bind(int index, bool flag) { Bind(index, static_cast<std::int64_t>(flag ? 1 : 0)); }
    void Bind(int index, Blob blob);
    void Bind(int index, std::nullopt_t);
    template <class T> void Bind(int index, const std::optional<T>& value)
    {
        if (value)
        {
            Bind(index, *value);
        }
        else
        {
            Bind(index, std::nullopt);
        }
    }

    /// Advances to the next row; false when there is none. Throws Runtime::InvalidOperationException
    /// with SQLite's message when the statement fails.
    bool Step();
    /// Runs a statement that yields no rows.
    void Run();

    bool IsNull(int column) const;
    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::int64_t Integer(int column) const;
    std::optional<std::int64_t> OptionalInteger(int column) const;
    std::string BlobBytes(int column) const;

private:
    sqlite3* _database;
    sqlite3_stmt* _statement = nullptr;
};

/// One SQLite connection: a file, or a private in-memory database when the path is empty.
/// Not thread-safe: the backend uses it under its state lock.
class SqliteDatabase
{
public:
    explicit SqliteDatabase(const std::string& path);
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    /// Runs one or more statements without parameters (schema set-up).
    void Execute(std::string_view sql);

    /// Prepares `sql` and binds `values` to its parameters in order.
    template <class... Values> SqliteStatement Prepare(std::string_view sql, const Values&... values)
    {
        SqliteStatement statement{_database, sql};
        int index = 0;
        (statement.Bind(++index, values), ...);
        return statement;
    }

    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;

    /// Runs `work` in one transaction: committed when it returns, rolled back when it throws.
    template <class Work> auto InTransaction(Work&& work)
    {
        Execute("BEGIN IMMEDIATE");
        try
        {
            if constexpr (std::is_void_v<decltype(work())>)
            {
                work();
                Execute("COMMIT");
            }
            else
            {
                auto result = work();
                Execute("COMMIT");
                return result;
            }
        }
        catch (...)
        {
            Execute("ROLLBACK");
            throw;
        }
    }

private:
    sqlite3* _database = nullptr;
};

} // namespace PlayFabLocal

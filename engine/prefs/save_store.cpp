#include "engine/prefs/save_store.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/prefs/save_value_codec.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace Engine
{
namespace
{
constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                               "type INTEGER NOT NULL, value)";
constexpr const char* JOURNAL_SUFFIXES[] = {"-journal", "-wal", "-shm"};

const char* TypeName(size_t index)
{
    static constexpr const char* NAMES[] = {"int",         "bool",          "float",         "string",
                                            "string list", "string-to-int", "string-to-bool"};
    return index < std::size(NAMES) ? NAMES[index] : "unknown";
}

template <class T> constexpr size_t IndexOf()
{
    return SaveStore::Value(T{}).index();
}

/// A prepared statement that finalizes itself.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        _result = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return _result == SQLITE_OK; }
    int Result() const { return _result; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _result;
};

bool Execute(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool IsDamage(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

SaveStore::SaveStore(std::string filePath) : _path(std::move(filePath)) {}

SaveStore::~SaveStore()
{
    CommitIfChanged();
    Close();
}

void SaveStore::CommitIfChanged()
{
    // Right after a failed commit nothing new would be written, only waited for again.
    if (!_pending.empty() && (_lastError.empty() || _changedSinceFailure))
    {
        Commit();
    }
}

SaveStore& SaveStore::Default()
{
    static std::unique_ptr<SaveStore> store;
    static bool listening = false;
    const std::string path = Application::PersistentDataPath() + "/save.db";
    if (!store || store->FilePath() != path)
    {
        store = std::make_unique<SaveStore>(path);
    }
    if (!listening)
    {
        listening = true;
        Application::Quitting().Add(std::function<void()>(
            []
            {
                if (store)
                {
                    store->CommitIfChanged();
                }
            }));
    }
    return *store;
}

std::string SaveStore::Open()
{
    // The caller tells why the file cannot be used; the store does not say it a second time.
    _callerReports = !_loaded;
    EnsureLoaded();
    _callerReports = false;
    return _unusable;
}

bool SaveStore::FileExists()
{
    EnsureLoaded();
    std::error_code error;
    return _hasSave && std::filesystem::exists(_path, error);
}

bool SaveStore::HasKey(std::string_view key)
{
    EnsureLoaded();
    if (const auto pending = _pending.find(key); pending != _pending.end())
    {
        return pending->second.has_value();
    }
    return _values.contains(key);
}

template <class T> T SaveStore::Get(std::string_view key, T defaultValue)
{
    EnsureLoaded();
    const Value* found = nullptr;
    if (const auto pending = _pending.find(key); pending != _pending.end())
    {
        found = pending->second ? &*pending->second : nullptr;
    }
    else if (const auto stored = _values.find(key); stored != _values.end())
    {
        found = &stored->second;
    }
    if (found == nullptr)
    {
        return defaultValue;
    }
    if (const T* typed = std::get_if<T>(found))
    {
        return *typed;
    }
    if (_reportedKeys.emplace(key).second)
    {
        Log::Warning("Save store " + _path + ": \"" + std::string(key) + "\" holds a " +
                     TypeName(found->index()) + ", not a " + TypeName(IndexOf<T>()) +
                     "; the default is used");
    }
    return defaultValue;
}

int32_t SaveStore::GetInt(std::string_view key, int32_t defaultValue)
{
    return Get(key, defaultValue);
}
bool SaveStore::GetBool(std::string_view key, bool defaultValue)
{
    return Get(key, defaultValue);
}
float SaveStore::GetFloat(std::string_view key, float defaultValue)
{
    return Get(key, defaultValue);
}
std::string SaveStore::GetString(std::string_view key, std::string defaultValue)
{
    return Get(key, std::move(defaultValue));
}
SaveStore::StringList SaveStore::GetStringList(std::string_view key, StringList defaultValue)
{
    return Get(key, std::move(defaultValue));
}
SaveStore::IntMap SaveStore::GetIntMap(std::string_view key, IntMap defaultValue)
{
    return Get(key, std::move(defaultValue));
}
SaveStore::BoolMap SaveStore::GetBoolMap(std::string_view key, BoolMap defaultValue)
{
    return Get(key, std::move(defaultValue));
}

void SaveStore::Set(std::string_view key, Value value)
{
    EnsureLoaded();
    _changedSinceFailure = true;
    _pending.insert_or_assign(std::string(key), std::move(value));
    _reportedKeys.erase(std::string(key));
}

void SaveStore::DeleteKey(std::string_view key)
{
    EnsureLoaded();
    _changedSinceFailure = true;
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

void SaveStore::EnsureLoaded()
{
    if (_loaded)
    {
        return;
    }
    _loaded = true;
    std::error_code error;
    if (!std::filesystem::exists(_path, error))
    {
        return;
    }
    if (!std::filesystem::is_regular_file(_path, error))
    {
        ReadFailed(SQLITE_CANTOPEN, "it is not a file");
        return;
    }
    if (OpenExisting())
    {
        ReadAll();
    }
}

bool SaveStore::ReadFailed(int code, const std::string& message)
{
    if (IsDamage(code))
    {
        SetAside(message);
        return false;
    }
    _unusable = IsBusy(code) ? "another program keeps it locked (" + message + ")" : message;
    _values.clear();
    Close();
    if (!_callerReports)
    {
        Log::Error("Save store " + _path + " cannot be read: " + _unusable + "; it is left as it is");
    }
    return false;
}

bool SaveStore::OpenExisting()
{
    const int result = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK)
    {
        return ReadFailed(result, std::string("cannot open (") + sqlite3_errstr(result) + ")");
    }
    if (sqlite3_db_readonly(_db, "main") == 1)
    {
        return ReadFailed(SQLITE_READONLY, "the file is read-only");
    }
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    Statement check(_db, "PRAGMA quick_check");
    const int step = check.Ok() ? sqlite3_step(check.Get()) : check.Result();
    if (step != SQLITE_ROW)
    {
        return ReadFailed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok")
    {
        return ReadFailed(SQLITE_CORRUPT, verdict != nullptr ? verdict : "no verdict");
    }
    // Set once the file can be read: before, it would wait a second time for a lock.
    Execute(_db, "PRAGMA synchronous = FULL");
    return true;
}

bool SaveStore::ReadAll()
{
    Statement table(_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'");
    const int found = table.Ok() ? sqlite3_step(table.Get()) : table.Result();
    if (found == SQLITE_DONE)
    {
        // An empty file, or one left by an interrupted first save, holds no table yet: no save.
        return true;
    }
    if (found != SQLITE_ROW)
    {
        return ReadFailed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
    }
    Statement rows(_db, "SELECT key, type, value FROM entries");
    if (!rows.Ok())
    {
        return ReadFailed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.Get())) == SQLITE_ROW)
    {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.Get(), 0));
        const std::string key = keyText != nullptr ? keyText : "";
        const int type = sqlite3_column_int(rows.Get(), 1);
        std::string repaired;
        try
        {
            if (auto value = SaveValueCodec::DecodeValue(type, rows.Get(), repaired))
            {
                _values.insert_or_assign(key, std::move(*value));
                if (!repaired.empty())
                {
                    Log::Warning("Save store " + _path + ": \"" + key + "\": " + repaired);
                }
                continue;
            }
        }
        catch (const std::exception& failure)
        {
            Log::Warning("Save store " + _path + ": \"" + key + "\" cannot be read (" + failure.what() +
                         "); the default is used");
            continue;
        }
        Log::Warning("Save store " + _path + ": \"" + key + "\" has an unknown type; the default is used");
    }
    if (step != SQLITE_DONE)
    {
        return ReadFailed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
    }
    _hasSave = true;
    return true;
}

void SaveStore::SetAside(const std::string& reason)
{
    Close();
    _values.clear();
    _hasSave = false;
    std::string target = _path + ".damaged-" + Timestamp();
    for (int attempt = 1; std::filesystem::exists(target); ++attempt)
    {
        target = _path + ".damaged-" + Timestamp() + "-" + std::to_string(attempt);
    }
    std::error_code error;
    std::filesystem::rename(_path, target, error);
    for (const char* suffix : JOURNAL_SUFFIXES)
    {
        std::error_code ignored;
        if (std::filesystem::exists(_path + suffix))
        {
            std::filesystem::rename(_path + suffix, target + suffix, ignored);
        }
    }
    if (error)
    {
        // Kept for whoever can mend it: nothing is written over it.
        _unusable = "it is damaged (" + reason + ") and cannot be moved aside (" + error.message() + ")";
        Log::Error("Save store " + _path + " cannot be used: " + _unusable);
        return;
    }
    Log::Error("Save store " + _path + " is damaged (" + reason + "); it was moved to " + target +
               " and the save starts empty");
}

bool SaveStore::OpenForWriting()
{
    if (_db != nullptr)
    {
        return true;
    }
    const int result =
        sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result != SQLITE_OK)
    {
        Close();
        return FailCommit(std::string("cannot create the file (") + sqlite3_errstr(result) + ")");
    }
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    Execute(_db, "PRAGMA synchronous = FULL");
    return true;
}

bool SaveStore::FailCommit(const std::string& why)
{
    _lastError = why;
    _changedSinceFailure = false;
    Log::Error("Save store " + _path + ": the save was not written (" + why + "); it stays pending");
    return false;
}

bool SaveStore::Commit()
{
    return CommitPending(true);
}

bool SaveStore::CommitPending(bool retryOnDamage)
{
    EnsureLoaded();
    if (!_unusable.empty())
    {
        // Writing now would replace a save that was never read.
        return FailCommit("the file could not be read: " + _unusable);
    }
    if (_pending.empty())
    {
        _lastError.clear();
        return true;
    }
    // A file removed since it was loaded (moved aside as damaged, or deleted) gets the whole in-memory
    // save, not only the changes, through a new connection: the old one would write nowhere.
    std::error_code fileError;
    const bool fileGone = !std::filesystem::exists(_path, fileError);
    if (fileGone)
    {
        Close();
    }
    const bool rewriteAll = fileGone && !_values.empty();
    if (!OpenForWriting())
    {
        return false;
    }
    // The error of the step that failed, before later calls replace it.
    int failedCode = SQLITE_OK;
    std::string failedMessage;
    auto check = [&](bool ok)
    {
        if (!ok && failedCode == SQLITE_OK)
        {
            failedCode = sqlite3_extended_errcode(_db);
            failedMessage = sqlite3_errmsg(_db);
        }
        return ok;
    };
    bool ok = check(Execute(_db, "BEGIN IMMEDIATE")) && check(Execute(_db, SCHEMA));
    if (ok)
    {
        Statement upsert(_db, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)");
        Statement remove(_db, "DELETE FROM entries WHERE key = ?1");
        ok = check(upsert.Ok() && remove.Ok());
        auto write = [&](const std::string& key, const std::optional<Value>& value)
        {
            sqlite3_stmt* statement = value ? upsert.Get() : remove.Get();
            sqlite3_reset(statement);
            sqlite3_bind_text(statement, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (value)
            {
                sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
                SaveValueCodec::BindValue(statement, *value);
            }
            return check(sqlite3_step(statement) == SQLITE_DONE);
        };
        if (rewriteAll)
        {
            for (auto it = _values.begin(); ok && it != _values.end(); ++it)
            {
                ok = write(it->first, it->second);
            }
        }
        for (auto it = _pending.begin(); ok && it != _pending.end(); ++it)
        {
            ok = write(it->first, it->second);
        }
    }
    ok = ok && check(Execute(_db, "COMMIT"));
    if (!ok)
    {
        Execute(_db, "ROLLBACK");
        if (IsDamage(failedCode) && retryOnDamage)
        {
            std::map<std::string, Value, std::less<>> kept = std::move(_values);
            SetAside(failedMessage);
            _values = std::move(kept);
            return CommitPending(false);
        }
        return FailCommit(IsBusy(failedCode) ? "another program keeps the file locked (" + failedMessage + ")"
                                             : failedMessage);
    }
    for (auto& [key, value] : _pending)
    {
        if (value)
        {
            _values.insert_or_assign(key, std::move(*value));
        }
        else if (const auto found = _values.find(key); found != _values.end())
        {
            _values.erase(found);
        }
    }
    _pending.clear();
    _hasSave = true;
    _lastError.clear();
    return true;
}

void SaveStore::DeleteFile()
{
    Close();
    std::error_code error;
    std::filesystem::remove(_path, error);
    if (error)
    {
        Log::Error("Save store " + _path + ": cannot delete (" + error.message() + ")");
    }
    for (const char* suffix : JOURNAL_SUFFIXES)
    {
        std::error_code ignored;
        std::filesystem::remove(_path + suffix, ignored);
    }
    _values.clear();
    _pending.clear();
    _reportedKeys.clear();
    _loaded = true;
    _hasSave = false;
    _unusable.clear();
    _lastError.clear();
}

void SaveStore::Close()
{
    if (_db != nullptr)
    {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

} // namespace Engine

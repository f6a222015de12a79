#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Engine
{

/// Typed values under string keys in one SQLite file (by default "save.db" in the player's data
/// folder). Writes are kept in memory, visible to reads at once, and reach the file together at the
/// next `Commit`: the writes between two commits are one transaction, so a process killed at any moment
/// leaves the old or the new save, never a mix. A value of another type than asked, or a damaged file,
/// reads as the default and is logged; a damaged file is moved aside ("<file>.damaged-<time>") and the
/// store starts empty. A whole number beyond the int32 range is clamped and a map entry that is no
/// whole number dropped, both logged.
///
/// A file that another program keeps locked (waited for up to `BUSY_TIMEOUT_MS`), or that cannot be
/// opened or written, is not damage: it is left as it is, reads as empty, `Open` says why, and no
/// commit ever writes over it, so a save that could not be read is never replaced by a blank one.
class SaveStore
{
public:
    using StringList = std::vector<std::string>;
    using IntMap = std::map<std::string, int32_t>;
    using BoolMap = std::map<std::string, bool>;
    using Value = std::variant<int32_t, bool, float, std::string, StringList, IntMap, BoolMap>;

    /// How long a read or a write waits for another program's lock on the file before it gives up.
    static constexpr int BUSY_TIMEOUT_MS = 3000;

    /// A store on `filePath`; nothing is read or created before the first use.
    explicit SaveStore(std::string filePath);
    /// Commits what is pending (see `CommitIfChanged`).
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    /// The store on "save.db" in the player's data folder; it commits when the program quits.
    static SaveStore& Default();

    const std::string& FilePath() const { return _path; }
    /// Reads the file now if it has not been read yet. Returns "" when the store can be used, else
    /// why the file can be neither read nor written (locked by another program, not a file, read-only,
    /// cannot be opened); the file is then left untouched. A damaged file is no such reason: it is
    /// moved aside and the store starts empty.
    std::string Open();
    /// Whether a save exists: a file holding the store's values. A damaged file (moved aside), an empty
    /// file and a file without the store's table (what a first save cut short leaves) are no save.
    bool FileExists();
    /// Whether a value is stored (or pending) under `key`.
    bool HasKey(std::string_view key);

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    bool GetBool(std::string_view key, bool defaultValue = false);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string defaultValue = {});
    StringList GetStringList(std::string_view key, StringList defaultValue = {});
    IntMap GetIntMap(std::string_view key, IntMap defaultValue = {});
    BoolMap GetBoolMap(std::string_view key, BoolMap defaultValue = {});

    void SetInt(std::string_view key, int32_t value) { Set(key, value); }
    void SetBool(std::string_view key, bool value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void SetStringList(std::string_view key, StringList value) { Set(key, std::move(value)); }
    void SetIntMap(std::string_view key, IntMap value) { Set(key, std::move(value)); }
    void SetBoolMap(std::string_view key, BoolMap value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key);

    /// Writes every pending change in one transaction, creating the file if needed. Returns false (and
    /// logs, keeping the changes pending) when the file cannot be written.
    bool Commit();
    /// Commits what is pending, unless the last commit failed and nothing changed since: that would
    /// only wait for the same lock again.
    void CommitIfChanged();
    /// Whether changes are waiting for `Commit`.
    bool HasPendingChanges() const { return !_pending.empty(); }
    /// Why the last `Commit` wrote nothing; "" after one that succeeded.
    const std::string& LastError() const { return _lastError; }
    /// Deletes the save file and forgets every value, pending ones included.
    void DeleteFile();

private:
    template <class T> T Get(std::string_view key, T defaultValue);
    void Set(std::string_view key, Value value);
    bool CommitPending(bool retryOnDamage);
    bool FailCommit(const std::string& why);
    void EnsureLoaded();
    bool OpenExisting();
    bool OpenForWriting();
    bool ReadAll();
    /// Deals with a failed read of the file: damage moves it aside, anything else leaves it unusable.
    bool ReadFailed(int code, const std::string& message);
    void SetAside(const std::string& reason);
    void Close();

    std::string _path;
    sqlite3* _db = nullptr;
    bool _loaded = false;
    /// The file holds the store's table.
    bool _hasSave = false;
    /// Why the file can be neither read nor written; "" when it can.
    std::string _unusable;
    /// `Open` is reading the file: its caller says why the file cannot be used.
    bool _callerReports = false;
    std::string _lastError;
    /// A value was set or deleted after the last failed commit.
    bool _changedSinceFailure = false;
    std::map<std::string, Value, std::less<>> _values;
    std::map<std::string, std::optional<Value>, std::less<>> _pending;
    std::set<std::string, std::less<>> _reportedKeys;
};

} // namespace Engine

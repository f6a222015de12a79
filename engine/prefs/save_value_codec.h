#pragma once

#include "engine/prefs/save_store.h"

#include <optional>
#include <string>

struct sqlite3_stmt;

/// How the save store's values are kept in its table's "value" column (column 2 of a row read as key,
/// type, value; parameter 3 of a write): numbers as SQLite numbers, strings as text, lists and maps as
/// JSON text.
namespace Engine::SaveValueCodec
{

/// Binds `value` to parameter 3 of `statement`.
void BindValue(sqlite3_stmt* statement, const SaveStore::Value& value);

/// The value in column 2 of `row`, stored with type index `type`; none for an unknown type. Throws
/// when the stored value cannot be read as its type. A whole number beyond the int32 range is clamped
/// and a map entry that is no whole number dropped; `repaired` then says what was changed.
std::optional<SaveStore::Value> DecodeValue(int type, sqlite3_stmt* row, std::string& repaired);

} // namespace Engine::SaveValueCodec

#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"

namespace engine {
namespace {

// No declared type on value: SQLite then keeps each value in the storage class
// it was written with (INTEGER, REAL or TEXT), and that class is the pref's type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";

constexpr const char* kStatementSql[] = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, value FROM prefs ORDER BY key",
};

// Leaves a cached statement reset and unbound however the call using it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC: the text outlives the step, so SQLite need not copy it. An
// empty view may have a null data pointer, which SQLite would bind as NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

std::optional<std::int32_t> ColumnInt(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    // Only an outside edit can put a wider integer here; it is not one of ours.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<float> ColumnFloat(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_FLOAT) return std::nullopt;
    const double value = sqlite3_column_double(statement, column);
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(value);
}

std::optional<std::string_view> ColumnText(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return std::string_view(text ? text : "", static_cast<std::size_t>(size));
}

std::string Describe(sqlite3* db, int code) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

// Runs a statement that returns one text row; nullopt (and *problem) on failure.
std::optional<std::string> QueryText(sqlite3* db, const char* sql, std::string* problem) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    std::optional<std::string> result;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            result = text ? text : "";
        } else if (code == SQLITE_DONE) {
            result = "";
        }
    }
    if (!result) *problem = Describe(db, code);
    sqlite3_finalize(statement);
    return result;
}

// The store's own table, or a database with no tables yet; anything else belongs
// to someone else and is not ours to write.
std::optional<std::string> CheckLayout(sqlite3* db) {
    std::string problem;
    auto tables = QueryText(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
        &problem);
    if (!tables) return problem;
    auto layout = QueryText(db,
                            "SELECT group_concat(name || ':' || pk, ',') FROM "
                            "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                            &problem);
    if (!layout) return problem;
    if (layout->empty()) {
        if (*tables == "0") return std::nullopt;
        return std::string("is a database but not a preference store (it has no prefs table)");
    }
    if (*layout != "key:1,value:0") {
        return "is not a preference store (its prefs table has the columns " + *layout + ")";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SqlitePrefStore::CheckFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) return error.message();
    if (!std::filesystem::is_regular_file(status)) return std::string("is not a regular file");
    if (std::filesystem::file_size(path, error) == 0 && !error) return std::nullopt;

    // Read-only, so that closing cannot checkpoint a log into a damaged file.
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::optional<std::string> problem;
    if (code != SQLITE_OK) {
        problem = Describe(db, code);
    } else {
        sqlite3_busy_timeout(db, 2000);
        std::string failure;
        auto check = QueryText(db, "PRAGMA quick_check", &failure);
        if (!check) {
            problem = failure;
        } else if (*check != "ok") {
            // The report spans lines; the log keeps one line per event.
            std::replace(check->begin(), check->end(), '\n', ' ');
            problem = "is damaged (" + *check + ")";
        } else {
            problem = CheckLayout(db);
        }
    }
    sqlite3_close_v2(db);
    return problem;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& path,
                                                       std::string* problem) {
    if (auto unusable = CheckFile(path)) {
        *problem = *unusable;
        return nullptr;
    }
    // Made before the library opens it: its logs take the file's rights.
    MakePrivateFile(path);
    sqlite3* db = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        *problem = Describe(db, code);
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(db, path));
    if (!store->Prepare(problem)) return nullptr;
    return store;
}

SqlitePrefStore::SqlitePrefStore(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)) {}

SqlitePrefStore::~SqlitePrefStore() {
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

bool SqlitePrefStore::Prepare(std::string* problem) {
    sqlite3_extended_result_codes(db_, 1);
    // A command-line tool may write while the game runs; writes are tiny, so wait.
    sqlite3_busy_timeout(db_, 2000);

    std::string mode;
    if (auto result = QueryText(db_, "PRAGMA journal_mode = WAL", problem)) {
        mode = *result;
    } else {
        return false;
    }
    if (mode != "wal") {
        // Still one atomic commit per write, through the rollback journal.
        LogWarning("preference store {}: WAL mode unavailable, using journal mode {}",
                   path_.string(), mode);
    }
    // In WAL mode NORMAL keeps every commit across a killed process and the file
    // sound across a power cut; Save() syncs for the rest.
    const char* setup[] = {"PRAGMA synchronous = NORMAL", kSchema};
    for (const char* sql : setup) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            *problem = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            return false;
        }
    }
    for (int i = 0; i < StatementCount; ++i) {
        if (sqlite3_prepare_v3(db_, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT,
                               &statements_[i], nullptr) != SQLITE_OK) {
            *problem = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqlitePrefStore::ReportFailure(std::string_view what, std::string_view key, int code) {
    // A full disk would otherwise log on every write; one line until things recover.
    if (failing_) return;
    failing_ = true;
    LogError("preference store {}: cannot {} \"{}\": {}", path_.string(), what, key,
             Describe(db_, code));
}

bool SqlitePrefStore::Finish(sqlite3_stmt* statement, int bindCode, std::string_view what,
                             std::string_view key) {
    const int code = bindCode == SQLITE_OK ? sqlite3_step(statement) : bindCode;
    if (code == SQLITE_DONE) {
        failing_ = false;
        return true;
    }
    ReportFailure(what, key, code);
    return false;
}

bool SqlitePrefStore::Lookup(std::string_view key) {
    sqlite3_stmt* statement = statements_[Select];
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) ReportFailure("read", key, code);
    return false;
}

std::int32_t SqlitePrefStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    StatementUse use(statements_[Select]);
    if (!Lookup(key)) return defaultValue;
    return ColumnInt(statements_[Select], 0).value_or(defaultValue);
}

float SqlitePrefStore::GetFloat(std::string_view key, float defaultValue) {
    StatementUse use(statements_[Select]);
    if (!Lookup(key)) return defaultValue;
    return ColumnFloat(statements_[Select], 0).value_or(defaultValue);
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) {
    StatementUse use(statements_[Select]);
    if (!Lookup(key)) return std::string(defaultValue);
    return std::string(ColumnText(statements_[Select], 0).value_or(defaultValue));
}

bool SqlitePrefStore::HasKey(std::string_view key) {
    StatementUse use(statements_[Select]);
    return Lookup(key);
}

template <class BindValue>
bool SqlitePrefStore::Write(std::string_view key, BindValue bindValue) {
    sqlite3_stmt* statement = statements_[Upsert];
    StatementUse use(statement);
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) code = bindValue(statement);
    return Finish(statement, code, "write", key);
}

bool SqlitePrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

bool SqlitePrefStore::SetFloat(std::string_view key, float value) {
    // SQLite would turn NaN into NULL.
    if (std::isnan(value)) {
        LogError("preferences: refusing to store NaN under \"{}\"", key);
        return false;
    }
    return Write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

bool SqlitePrefStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = statements_[Delete];
    StatementUse use(statement);
    return Finish(statement, BindText(statement, 1, key), "delete", key);
}

bool SqlitePrefStore::DeleteAll() {
    sqlite3_stmt* statement = statements_[DeleteEvery];
    StatementUse use(statement);
    return Finish(statement, SQLITE_OK, "delete", "every key");
}

bool SqlitePrefStore::Save() {
    // Copies the log into the main file and syncs both.
    const int code =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code == SQLITE_OK) return true;
    ReportFailure("save", "every key", code);
    return false;
}

std::vector<PrefEntry> SqlitePrefStore::Entries() {
    std::vector<PrefEntry> entries;
    sqlite3_stmt* statement = statements_[SelectAll];
    StatementUse use(statement);
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        auto key = ColumnText(statement, 0);
        if (!key) continue;
        if (auto value = ColumnInt(statement, 1)) {
            entries.push_back({std::string(*key), *value});
        } else if (auto value = ColumnFloat(statement, 1)) {
            entries.push_back({std::string(*key), *value});
        } else if (auto value = ColumnText(statement, 1)) {
            entries.push_back({std::string(*key), std::string(*value)});
        }
    }
    if (code != SQLITE_DONE) ReportFailure("list", "every key", code);
    return entries;
}

}  // namespace engine

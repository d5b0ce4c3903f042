#pragma once
// Preferences in an SQLite file. WAL mode, one autocommitted statement per
// write: when a call returns its write is in the log, so a killed process keeps
// it and never leaves a damaged file. Statements are prepared once at open.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public PrefStore {
public:
    // Opens or creates the store at path. An existing file is checked first on a
    // read-only connection (integrity and table layout), so a damaged or foreign
    // file is never written to. On failure returns null and sets *problem.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& path,
                                                 std::string* problem);
    // Why the file at path cannot be used as a store, or nullopt when it can
    // (a missing or empty file can). Reads only.
    static std::optional<std::string> CheckFile(const std::filesystem::path& path);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;

    bool SetInt(std::string_view key, std::int32_t value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override;

    std::vector<PrefEntry> Entries() override;

    const std::filesystem::path& Path() const { return path_; }

private:
    enum Statement { Select, Upsert, Delete, DeleteEvery, SelectAll, StatementCount };

    SqlitePrefStore(sqlite3* db, std::filesystem::path path);
    bool Prepare(std::string* problem);
    // Binds key to the lookup statement and steps it; true when positioned on the key's row.
    bool Lookup(std::string_view key);
    // Upserts key with the value that bindValue(statement) binds as parameter 2.
    template <class BindValue>
    bool Write(std::string_view key, BindValue bindValue);
    // Runs a write statement to completion; reports a failure once until the next success.
    bool Finish(sqlite3_stmt* statement, int bindCode, std::string_view what, std::string_view key);
    void ReportFailure(std::string_view what, std::string_view key, int code);

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    sqlite3_stmt* statements_[StatementCount] = {};
    bool failing_ = false;
};

}  // namespace engine

#include "platform/store/SettingsStore.hpp"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/core/Trace.hpp"

namespace platform {

namespace {

// Marks a file as ours (PRAGMA user_version); anything else with tables in it is not a store.
constexpr int kSchemaVersion = 0x54485331;
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";
// How long a file locked by another program is waited for before the store gives up on it.
constexpr int kBusyMilliseconds = 500;
// How many "<file>.corrupt-N" names are tried before giving up on moving a bad file aside.
constexpr int kMaxAsideNames = 1000;

struct StoreState {
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, SettingEntry> values;
    std::set<std::string> pending;  // keys written since the last flush
};

StoreState& state() {
    static StoreState s;
    return s;
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Runs a query expected to give one row of one integer column.
bool queryInt(sqlite3* db, const char* sql, long long& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return ok;
}

bool quickCheckPasses(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(stmt);
    return ok;
}

// The table must have exactly our three columns, key first.
bool tableHasOurColumns(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    std::vector<std::string> names;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 1);
        names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return names == std::vector<std::string>{"key", "type", "value"};
}

bool parseType(const std::string& text, SettingType& type) {
    if (text == "bool")
        type = SettingType::Bool;
    else if (text == "int")
        type = SettingType::Int;
    else if (text == "float")
        type = SettingType::Float;
    else
        return false;
    return true;
}

// Reads every row; a row of an unknown type or a value of the wrong kind fails the whole file.
bool loadRows(sqlite3* db, std::map<std::string, SettingEntry>& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    bool ok = true;
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        SettingEntry entry;
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        const unsigned char* type = sqlite3_column_text(stmt, 1);
        if (!key || !type || !parseType(reinterpret_cast<const char*>(type), entry.type)) {
            ok = false;
            break;
        }
        entry.key = reinterpret_cast<const char*>(key);
        const int storage = sqlite3_column_type(stmt, 2);
        if (entry.type == SettingType::Float) {
            if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
                ok = false;
                break;
            }
            entry.floatValue = sqlite3_column_double(stmt, 2);
        } else {
            if (storage != SQLITE_INTEGER) {
                ok = false;
                break;
            }
            entry.intValue = sqlite3_column_int64(stmt, 2);
            if (entry.type == SettingType::Bool && entry.intValue != 0 && entry.intValue != 1) {
                ok = false;
                break;
            }
        }
        out[entry.key] = entry;
    }
    if (ok && step != SQLITE_DONE) ok = false;
    sqlite3_finalize(stmt);
    return ok;
}

// Opens path and checks that it is a store of ours (or empty, which becomes one). On success
// the rows are in out and the connection is returned; otherwise nullptr.
// Why a file could not be used: it is not a store of ours, or another program holds it locked
// (then it is left alone).
enum class OpenFailure { None, Bad, Busy };

bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

sqlite3* openChecked(const std::string& path, std::map<std::string, SettingEntry>& out,
                     OpenFailure& failure) {
    failure = OpenFailure::None;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        failure = db && isBusy(sqlite3_extended_errcode(db)) ? OpenFailure::Busy : OpenFailure::Bad;
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // A write-ahead log synced at every commit (FULL): a flush is one append and one sync, and
    // a commit survives a kill. The exclusive lock keeps the log's index in memory, so only
    // "<file>-wal" appears beside the store while it is open (folded back in at close).
    long long tables = 0, version = 0;
    bool ok = exec(db, "PRAGMA locking_mode=EXCLUSIVE") && exec(db, "PRAGMA journal_mode=WAL") &&
              exec(db, "PRAGMA synchronous=FULL") && quickCheckPasses(db) &&
              queryInt(db, "SELECT count(*) FROM sqlite_master", tables) &&
              queryInt(db, "PRAGMA user_version", version);
    if (ok && tables == 0 && version == 0) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                   ";COMMIT;";
        ok = exec(db, create.c_str());
    } else if (ok) {
        long long ourTables = 0;
        ok = version == kSchemaVersion &&
             queryInt(db,
                      "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='settings'",
                      ourTables) &&
             ourTables == 1 && tableHasOurColumns(db) && loadRows(db, out);
    }
    if (!ok) {
        failure = isBusy(sqlite3_extended_errcode(db)) ? OpenFailure::Busy : OpenFailure::Bad;
        sqlite3_close(db);
        out.clear();
        return nullptr;
    }
    return db;
}

// Renames the file (and any journal beside it, so that it never meets the fresh store) to
// "<file>.corrupt-N" with the first free N. Returns the new name, or empty when impossible.
std::string moveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, error) || fs::exists(aside + "-journal", error)) continue;
        fs::rename(path, aside, error);
        if (error) return {};
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
        }
        return aside;
    }
    return {};
}

bool bindEntry(sqlite3_stmt* stmt, const SettingEntry& entry) {
    sqlite3_bind_text(stmt, 1, entry.key.c_str(), static_cast<int>(entry.key.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, settingTypeName(entry.type), -1, SQLITE_STATIC);
    if (entry.type == SettingType::Float)
        sqlite3_bind_double(stmt, 3, entry.floatValue);
    else
        sqlite3_bind_int64(stmt, 3, entry.intValue);
    return sqlite3_step(stmt) == SQLITE_DONE;
}

void write(const std::string& key, SettingType type, long long intValue, double floatValue) {
    SettingEntry& entry = state().values[key];
    entry.key = key;
    entry.type = type;
    entry.intValue = intValue;
    entry.floatValue = floatValue;
    state().pending.insert(key);
}

const SettingEntry* find(const std::string& key) {
    auto it = state().values.find(key);
    return it == state().values.end() ? nullptr : &it->second;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() {
    // The end of the process: what was never flushed is lost, as it would be on a kill.
    if (state().db) sqlite3_close(state().db);
    state().db = nullptr;
}

bool SettingsStore::open(const std::string& path) {
    close();
    StoreState& s = state();
    s.values.clear();
    s.pending.clear();
    s.path = path;
    std::error_code error;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    std::map<std::string, SettingEntry> rows;
    OpenFailure failure = OpenFailure::None;
    s.db = openChecked(path, rows, failure);
    if (s.db) {
        s.values = std::move(rows);
        return true;
    }
    if (failure == OpenFailure::Busy) {
        // Another program holds the file: it is not broken, so it stays where it is.
        logLine(LogChannel::Debug, "settings: " + fileName(path) +
                                       " is locked by another program; settings are kept in "
                                       "memory only");
        return false;
    }
    const std::string aside = moveAside(path);
    if (!aside.empty()) {
        s.db = openChecked(path, rows, failure);
        if (s.db) {
            logLine(LogChannel::Debug, "settings: " + fileName(path) +
                                           " could not be read; moved aside to " + fileName(aside) +
                                           ", starting fresh");
            return true;
        }
    }
    logLine(LogChannel::Debug, "settings: " + fileName(path) +
                                   " could not be opened; settings are kept in memory only");
    return false;
}

void SettingsStore::close() {
    StoreState& s = state();
    if (!s.db) return;
    flush();
    sqlite3_close(s.db);
    s.db = nullptr;
}

const std::string& SettingsStore::path() const {
    return state().path;
}

bool SettingsStore::getBool(const std::string& key, bool fallback) const {
    const SettingEntry* entry = find(key);
    if (!entry) return fallback;
    return entry->type == SettingType::Float ? entry->floatValue != 0.0 : entry->intValue != 0;
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    const SettingEntry* entry = find(key);
    if (!entry) return fallback;
    if (entry->type == SettingType::Float) {
        const double v = entry->floatValue;
        if (!std::isfinite(v)) return fallback;
        if (v >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (v <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    if (entry->intValue > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (entry->intValue < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(entry->intValue);
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    const SettingEntry* entry = find(key);
    if (!entry) return fallback;
    return entry->type == SettingType::Float ? static_cast<float>(entry->floatValue)
                                             : static_cast<float>(entry->intValue);
}

bool SettingsStore::hasKey(const std::string& key) const {
    return find(key) != nullptr;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    write(key, SettingType::Bool, value ? 1 : 0, 0);
    trace().settingBool(key, value);
}

void SettingsStore::setInt(const std::string& key, int value) {
    write(key, SettingType::Int, value, 0);
    trace().settingInt(key, value);
}

void SettingsStore::setFloat(const std::string& key, float value) {
    // SQLite would store NaN as NULL and the file would no longer read back as a store.
    if (!std::isfinite(value)) {
        logLine(LogChannel::Debug, "settings: " + key + " not stored: the value is not finite");
        return;
    }
    write(key, SettingType::Float, 0, static_cast<double>(value));
    trace().settingFloat(key, value);
}

void SettingsStore::flush() {
    StoreState& s = state();
    trace().settingsFlushed();
    if (!s.db || s.pending.empty()) return;
    sqlite3_stmt* stmt = nullptr;
    bool ok = exec(s.db, "BEGIN IMMEDIATE") &&
              sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", -1, &stmt,
                                 nullptr) == SQLITE_OK;
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        ok = bindEntry(stmt, s.values[*it]);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    sqlite3_finalize(stmt);
    if (ok && exec(s.db, "COMMIT")) {
        s.pending.clear();
        return;
    }
    exec(s.db, "ROLLBACK");
    logLine(LogChannel::Debug, std::string("settings: flush failed (") + sqlite3_errmsg(s.db) +
                                   "); the values stay in memory and are retried next flush");
}

std::vector<SettingEntry> SettingsStore::entries() const {
    std::vector<SettingEntry> out;
    out.reserve(state().values.size());
    for (const auto& [key, entry] : state().values) out.push_back(entry);
    return out;
}

void SettingsStore::reset() {
    StoreState& s = state();
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    s.path.clear();
    s.values.clear();
    s.pending.clear();
}

const char* settingTypeName(SettingType type) {
    switch (type) {
        case SettingType::Bool:
            return "bool";
        case SettingType::Int:
            return "int";
        case SettingType::Float:
            return "float";
    }
    return "int";
}

std::string settingValueText(const SettingEntry& entry) {
    switch (entry.type) {
        case SettingType::Bool:
            return entry.intValue != 0 ? "true" : "false";
        case SettingType::Int:
            return std::to_string(entry.intValue);
        case SettingType::Float: {
            char buffer[32];
            const auto result =
                std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(entry.floatValue));
            return std::string(buffer, result.ptr);
        }
    }
    return {};
}

}  // namespace platform

#include "platform/store/SettingsStore.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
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
    int lastFailure = SQLITE_OK;    // the cause of the last flush failure logged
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

bool integrityCheckPasses(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        return false;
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

// What opening a file found.
enum class OpenResult {
    Ready,        // a store of ours (or an empty file made one), open for writing
    Damaged,      // ours and its rows read, but its structure fails the integrity check
    Bad,          // not a store of ours, or unreadable as one
    Busy,         // another program holds it locked (it is left alone)
    CannotWrite,  // it may well be fine, but this process cannot write it (or its folder)
};

bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Codes that say the file itself is broken, as opposed to the disk or the permissions.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why the last statement on db failed, read before anything else runs on the connection.
std::string errorText(sqlite3* db) {
    if (!db) return "no connection";
    const int code = sqlite3_extended_errcode(db);
    return std::string(sqlite3_errstr(code)) + ", code " + std::to_string(code) + ": " +
           sqlite3_errmsg(db);
}

// What a failed statement says about the file: locked, broken or not ours, or merely not
// writable or readable here (permissions, a read-only folder, the disk).
OpenResult failureOf(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db);
    if (isBusy(code)) return OpenResult::Busy;
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FULL:
            return OpenResult::CannotWrite;
        default:
            return OpenResult::Bad;
    }
}

// Checks what the connection holds: empty (made a store when writable), a store of ours whose
// rows are then in out, or something else. The integrity check walks every page and index, so
// a table that disagrees with its key index is found here and not at a later write.
OpenResult inspect(sqlite3* db, bool writable, std::map<std::string, SettingEntry>& out) {
    long long tables = 0, version = 0;
    if (!queryInt(db, "SELECT count(*) FROM sqlite_master", tables) ||
        !queryInt(db, "PRAGMA user_version", version))
        return failureOf(db);
    if (tables == 0 && version == 0) {
        if (!writable) return OpenResult::Ready;  // nothing stored yet
        const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                                   ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                                   ";COMMIT;";
        return exec(db, create.c_str()) ? OpenResult::Ready : failureOf(db);
    }
    long long ourTables = 0;
    const bool ours =
        version == kSchemaVersion &&
        queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type='table' AND name='settings'",
                 ourTables) &&
        ourTables == 1 && tableHasOurColumns(db);
    if (!ours || !loadRows(db, out)) {
        out.clear();
        return failureOf(db);
    }
    return integrityCheckPasses(db) ? OpenResult::Ready : OpenResult::Damaged;
}

// Opens path for reading and writing. Ready returns the open connection; every other result
// closes it (Damaged still fills out with the rows that could be read).
sqlite3* openForWriting(const std::string& path, std::map<std::string, SettingEntry>& out,
                        OpenResult& result) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : SQLITE_CANTOPEN;
        result = isBusy(code)     ? OpenResult::Busy
                 : isDamage(code) ? OpenResult::Bad
                                  : OpenResult::CannotWrite;
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    // A write-ahead log: a flush is one commit, appended to "<file>-wal" at once, so that it
    // survives the process being killed; the log is synced when it is folded back into the
    // store (at close, and every thousand pages), so that a power cut may lose the last
    // flushes but never breaks the file, and a launch waits for the disk a few times at most.
    // Until the store is open (the log switched on, the table made in a new file, the log's
    // header written) nothing is synced: a crash then leaves the store as it was, or empty and
    // moved aside. The
    // exclusive lock keeps the log's index in memory, so only "<file>-wal" appears beside the
    // store while it is open.
    if (!exec(db, "PRAGMA locking_mode=EXCLUSIVE") || !exec(db, "PRAGMA synchronous=OFF") ||
        !exec(db, "PRAGMA journal_mode=WAL")) {
        result = failureOf(db);
    } else if (sqlite3_db_readonly(db, "main") == 1) {
        // SQLite opens a write-protected file for reading without saying so.
        result = OpenResult::CannotWrite;
    } else {
        result = inspect(db, /*writable=*/true, out);
        if (result == OpenResult::Ready) {
            // The log's header is written (by restamping the store's mark) before syncing
            // starts: a fresh log then costs no sync of its own, only the fold at close. When
            // this write fails the first flush says why.
            const std::string restamp = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
            exec(db, restamp.c_str());
            if (!exec(db, "PRAGMA synchronous=NORMAL")) result = failureOf(db);
        }
    }
    if (result == OpenResult::Ready) return db;
    sqlite3_close(db);
    if (result != OpenResult::Damaged) out.clear();
    return nullptr;
}

// A URI naming path, for the read-only open (which needs URI parameters).
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (char ch : std::filesystem::absolute(path).string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += ch;
        }
    }
    return uri;
}

// Reads a file this process cannot write: first as usual, then as an unchanging file (a
// write-ahead-log store in a read-only folder cannot be read otherwise). Nothing is written.
OpenResult readOnly(const std::string& path, std::map<std::string, SettingEntry>& out) {
    OpenResult result = OpenResult::Bad;
    for (const char* parameters : {"?mode=ro", "?mode=ro&immutable=1"}) {
        out.clear();
        sqlite3* db = nullptr;
        const std::string uri = fileUri(path) + parameters;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, kBusyMilliseconds);
            result = inspect(db, /*writable=*/false, out);
        } else {
            result = db ? failureOf(db) : OpenResult::CannotWrite;
        }
        sqlite3_close(db);
        if (result == OpenResult::Ready || result == OpenResult::Damaged ||
            result == OpenResult::Busy)
            return result;
    }
    out.clear();
    return result;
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

// Writes the pending keys in one transaction. On failure the first error (its extended code
// and message, read before the rollback replaces them) is in code and why.
bool writePending(sqlite3* db, int& code, std::string& why) {
    StoreState& s = state();
    sqlite3_stmt* stmt = nullptr;
    bool ok = exec(db, "BEGIN IMMEDIATE") &&
              sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?, ?, ?)", -1, &stmt,
                                 nullptr) == SQLITE_OK;
    for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
        ok = bindEntry(stmt, s.values[*it]);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (!ok) {
        code = sqlite3_extended_errcode(db);
        why = errorText(db);
    }
    sqlite3_finalize(stmt);
    if (ok && exec(db, "COMMIT")) return true;
    if (ok) {
        code = sqlite3_extended_errcode(db);
        why = errorText(db);
    }
    exec(db, "ROLLBACK");
    return false;
}

// Moves the file at the store's path aside and starts a fresh store there holding every value
// in memory (none when the old file could not be read). The log line says why and where.
bool startFresh(const std::string& why) {
    StoreState& s = state();
    const std::string name = fileName(s.path);
    const std::string aside = moveAside(s.path);
    if (aside.empty()) {
        logLine(LogChannel::Debug, "settings: " + name + " " + why +
                                       " and cannot be moved aside; settings are kept in memory "
                                       "only");
        return false;
    }
    std::map<std::string, SettingEntry> rows;
    OpenResult result = OpenResult::Bad;
    s.db = openForWriting(s.path, rows, result);
    if (!s.db) {
        logLine(LogChannel::Debug, "settings: " + name + " " + why + "; moved aside to " +
                                       fileName(aside) +
                                       ", but no fresh store can be made; settings are kept in "
                                       "memory only");
        return false;
    }
    std::string kept = ", starting fresh";
    if (!s.values.empty()) {
        for (const auto& [key, entry] : s.values) s.pending.insert(key);
        int code = SQLITE_OK;
        std::string error;
        if (writePending(s.db, code, error)) {
            s.pending.clear();
            kept = "; its " + std::to_string(s.values.size()) +
                   " values were written into a fresh store";
        } else {
            kept = "; the fresh store cannot be written (" + error +
                   "), the values stay in memory and are retried next flush";
        }
    }
    logLine(LogChannel::Debug,
            "settings: " + name + " " + why + "; moved aside to " + fileName(aside) + kept);
    return true;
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

void memoryOnly(const std::string& what) {
    logLine(LogChannel::Debug, "settings: " + fileName(state().path) + " " + what);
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
    s.lastFailure = SQLITE_OK;
    s.path = path;
    std::error_code error;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    std::map<std::string, SettingEntry> rows;
    OpenResult result = OpenResult::Bad;
    s.db = openForWriting(path, rows, result);
    if (result == OpenResult::CannotWrite && std::filesystem::exists(path, error) &&
        !std::filesystem::is_regular_file(path, error)) {
        result = OpenResult::Bad;  // a folder or a device where the file should be
    } else if (result == OpenResult::CannotWrite) {
        // Only a file that does not read as a store of ours is ever moved aside.
        if (!std::filesystem::exists(path, error)) {
            memoryOnly("cannot be created; settings are kept in memory only");
            return false;
        }
        result = readOnly(path, rows);
        if (result == OpenResult::Ready || result == OpenResult::Damaged) {
            s.values = std::move(rows);
            memoryOnly("cannot be written; its " + std::to_string(s.values.size()) +
                       " values are read, and changes are kept in memory only");
            return false;
        }
        if (result == OpenResult::CannotWrite || access(path.c_str(), R_OK) != 0) {
            memoryOnly("cannot be read; settings are kept in memory only");
            return false;
        }
    }
    switch (result) {
        case OpenResult::Ready:
            s.values = std::move(rows);
            return true;
        case OpenResult::Busy:
            // Another program holds the file: it is not broken, so it stays where it is.
            memoryOnly("is locked by another program; settings are kept in memory only");
            return false;
        case OpenResult::Damaged:
            // Its rows read fine: they are carried over into the fresh store.
            s.values = std::move(rows);
            return startFresh("failed its integrity check");
        case OpenResult::Bad:
        case OpenResult::CannotWrite:
            break;
    }
    return startFresh("could not be read");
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
    int code = SQLITE_OK;
    std::string why;
    if (writePending(s.db, code, why)) {
        s.pending.clear();
        s.lastFailure = SQLITE_OK;
        return;
    }
    if (isDamage(code)) {
        // The file broke under the running game: what memory holds is the truth now.
        sqlite3_close(s.db);
        s.db = nullptr;
        startFresh("turned out damaged (" + why + ")");
        return;
    }
    // One line per cause, not one per flush: a full disk would otherwise fill the log.
    if (code == s.lastFailure) return;
    s.lastFailure = code;
    logLine(LogChannel::Debug, "settings: flush failed (" + why +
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
    s.lastFailure = SQLITE_OK;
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

#pragma once
// Stored settings: bool, int and float by key, kept in one SQLite file in the player's data
// folder. Writes stay in memory until flush(), which commits them in one transaction; a
// flushed value survives the process being killed. Missing keys read as the default given.
// What can go wrong with the file, each told in one log line:
// - not a store of ours, or unreadable as one: moved aside ("<file>.corrupt-N"), a fresh store;
// - ours but damaged (at open, or a write finds it so later): moved aside, and the values that
//   could be read (or that memory holds) are written into a fresh store at once;
// - readable but not writable (a write-protected file or folder): its values are read, changes
//   stay in memory, and the file is never renamed;
// - locked by another program (a second game on the same folder): changes stay in memory.
#include <string>
#include <vector>

namespace platform {

enum class SettingType { Bool, Int, Float };

// One stored value; numbers keep the type they were written with.
struct SettingEntry {
    std::string key;
    SettingType type = SettingType::Int;
    long long intValue = 0;  // bool (0 or 1) and int
    double floatValue = 0;   // float
};

class SettingsStore {
public:
    static SettingsStore& instance();
    // Opens (or creates) the store at path; closes any store open before, flushing it.
    // Returns false when no file can be written; the store then lives in memory only (holding
    // the values of a file that could still be read).
    bool open(const std::string& path);
    void close();
    const std::string& path() const;

    // A key written with another type reads converted (true is 1, a float truncates).
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    bool hasKey(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void flush();

    // Every value, flushed or not, sorted by key.
    std::vector<SettingEntry> entries() const;
    // Drops every value in memory and closes the file without flushing (tests).
    void reset();

    ~SettingsStore();

private:
    SettingsStore() = default;
};

// "true"/"false", a whole number, or the shortest text that reads back as the same float.
std::string settingValueText(const SettingEntry& entry);
const char* settingTypeName(SettingType type);

}  // namespace platform

#pragma once
// Stored settings: bool, int and float by key, kept in one SQLite file in the player's data
// folder. Writes stay in memory until flush(), which commits them in one transaction; a
// flushed value survives the process being killed. A corrupt or unreadable file is moved aside
// (one log line says where) and a fresh store starts. Missing keys read as the default given.
#include <string>

namespace platform {

class SettingsStore {
public:
    static SettingsStore& instance();
    // Opens (or creates) the store at path; closes any store open before, flushing it.
    bool open(const std::string& path);
    void close();
    const std::string& path() const;

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    bool hasKey(const std::string& key) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void flush();
};

}  // namespace platform

// Any bytes as the player's settings.db: opened, read, written, flushed and opened again. A
// flushed value is there after the reopen, or the file was moved aside; the store never takes
// the process down.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzFiles.hpp"
#include "platform/store/SettingsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using platform::SettingsStore;
    fuzzfiles::quiet();
    const fs::path dir = fuzzfiles::folder() / "data";
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    const fs::path path = dir / "settings.db";
    fuzzfiles::writeFile(path, data, size);

    SettingsStore& store = SettingsStore::instance();
    store.reset();
    const bool writable = store.open(path.string());
    for (const auto& entry : store.entries()) {
        (void)store.getBool(entry.key);
        (void)store.getInt(entry.key);
        (void)store.getFloat(entry.key);
    }
    store.setBool("LevelComplate_1", true);
    store.setInt("SECOND_AFTER_AD", 60);
    store.setFloat("AdScale", 0.91f);
    store.flush();
    store.reset();
    if (writable) {
        // What the first open made writable (the file, or a fresh one beside the file moved
        // aside) holds the flushed values.
        if (!store.open(path.string())) std::abort();
        if (!store.getBool("LevelComplate_1") || store.getInt("SECOND_AFTER_AD") != 60 ||
            store.getFloat("AdScale") != 0.91f)
            std::abort();
    }
    store.reset();
    return 0;
}

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/store/SettingsStore.hpp"
#include "tests/support/TraceRecorder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;

// Runs SQL on the file with a connection of its own, as another program would.
void rawSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A valid store holding old values, written through the store itself.
void writeGoodStore(const std::string& path, int keys) {
    SettingsStore& store = SettingsStore::instance();
    ASSERT_TRUE(store.open(path));
    for (int i = 0; i < keys; ++i) store.setBool("key" + std::to_string(i), true);
    store.flush();
    store.reset();
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "settings.db").string();
        store().reset();
        platform::setLogSink(
            [this](platform::LogChannel, const std::string& text) { m_logs.push_back(text); });
        platform::setTraceObserver(&m_trace);
    }
    void TearDown() override {
        store().reset();
        platform::setTraceObserver(nullptr);
        platform::setLogSink(nullptr);
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    static SettingsStore& store() { return SettingsStore::instance(); }

    fs::path m_dir;
    std::string m_path;
    std::vector<std::string> m_logs;
    testsupport::TraceRecorder m_trace;
};

TEST_F(SettingsStoreTest, FlushedValuesSurviveAReopenWithTheirTypes) {
    ASSERT_TRUE(store().open(m_path));
    store().setBool("isMusicOn", true);
    store().setBool("isSoundOn", false);
    store().setInt("AdCounter", std::numeric_limits<int>::max());
    store().setInt("Negative", std::numeric_limits<int>::min());
    store().setFloat("AdScale", 0.91f);
    store().setFloat("Tiny", 1e-30f);
    store().setFloat("Huge", std::numeric_limits<float>::max());
    store().flush();
    store().reset();  // as if the process ended
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("isMusicOn"));
    EXPECT_FALSE(store().getBool("isSoundOn", true));
    EXPECT_EQ(store().getInt("AdCounter"), std::numeric_limits<int>::max());
    EXPECT_EQ(store().getInt("Negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(store().getFloat("AdScale"), 0.91f);
    EXPECT_EQ(store().getFloat("Tiny"), 1e-30f);
    EXPECT_EQ(store().getFloat("Huge"), std::numeric_limits<float>::max());
    EXPECT_TRUE(m_logs.empty());
}

TEST_F(SettingsStoreTest, UnflushedWritesAreLostButCloseFlushes) {
    ASSERT_TRUE(store().open(m_path));
    store().setInt("kept", 1);
    store().flush();
    store().setInt("kept", 2);
    store().setInt("lost", 3);
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_EQ(store().getInt("kept"), 1);
    EXPECT_FALSE(store().hasKey("lost"));
    store().setInt("closed", 4);
    store().close();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_EQ(store().getInt("closed"), 4);
}

TEST_F(SettingsStoreTest, MissingKeysReadAsTheFallbackAndOtherTypesConvert) {
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("none", true));
    EXPECT_EQ(store().getInt("none", 60), 60);
    EXPECT_EQ(store().getFloat("none", 1.5f), 1.5f);
    EXPECT_FALSE(store().hasKey("none"));

    store().setBool("b", true);
    store().setInt("i", 7);
    store().setFloat("f", 2.75f);
    store().setFloat("big", 1e20f);
    EXPECT_EQ(store().getInt("b"), 1);
    EXPECT_EQ(store().getFloat("b"), 1.0f);
    EXPECT_TRUE(store().getBool("i"));
    EXPECT_EQ(store().getFloat("i"), 7.0f);
    EXPECT_EQ(store().getInt("f"), 2);
    EXPECT_TRUE(store().getBool("f"));
    EXPECT_EQ(store().getInt("big"), std::numeric_limits<int>::max());
}

TEST_F(SettingsStoreTest, EveryWriteAndFlushIsTraced) {
    ASSERT_TRUE(store().open(m_path));
    store().setBool("LevelComplate_3", true);
    store().setInt("SECOND_AFTER_AD", 60);
    store().setFloat("AdScale", 1.0f);
    store().flush();
    const std::vector<std::string> expected = {"settingBool LevelComplate_3 true",
                                               "settingInt SECOND_AFTER_AD 60",
                                               "settingFloat AdScale 1", "settingsFlushed"};
    EXPECT_EQ(m_trace.lines(), expected);
}

TEST_F(SettingsStoreTest, NonFiniteFloatIsRefusedAndTheFileStaysReadable) {
    ASSERT_TRUE(store().open(m_path));
    store().setFloat("AdScale", 0.5f);
    store().setFloat("AdScale", std::nanf(""));
    store().setFloat("Inf", std::numeric_limits<float>::infinity());
    store().flush();
    EXPECT_EQ(store().getFloat("AdScale"), 0.5f);
    EXPECT_FALSE(store().hasKey("Inf"));
    EXPECT_EQ(m_logs.size(), 2u);
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_EQ(store().getFloat("AdScale"), 0.5f);
    EXPECT_FALSE(fs::exists(m_path + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, AMissingFolderIsCreated) {
    const std::string nested = (m_dir / "a" / "b" / "settings.db").string();
    ASSERT_TRUE(store().open(nested));
    store().setInt("x", 1);
    store().flush();
    store().reset();
    ASSERT_TRUE(store().open(nested));
    EXPECT_EQ(store().getInt("x"), 1);
}

// Ways a file can be unusable as a store.
struct BadFile {
    const char* name;
    void (*make)(const std::string& path);
};

const BadFile kBadFiles[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         writeFile(path, std::string("this is not a database at all \x01\x02\x03", 33) +
                             std::string(4000, '\xee'));
     }},
    {"SqliteHeaderThenGarbage",
     [](const std::string& path) {
         writeFile(path, std::string("SQLite format 3\0", 16) + std::string(8000, '\x5a'));
     }},
    {"TruncatedStore",
     [](const std::string& path) {
         writeGoodStore(path, 400);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"OtherProgramsDatabase",
     [](const std::string& path) {
         rawSql(path,
                "CREATE TABLE photos(id INTEGER, data BLOB); INSERT INTO photos "
                "VALUES(1, x'00');");
     }},
    {"SettingsTableWithOtherColumns",
     [](const std::string& path) {
         writeGoodStore(path, 1);
         rawSql(path, "DROP TABLE settings; CREATE TABLE settings(name TEXT, value TEXT);");
     }},
    {"RowOfUnknownType",
     [](const std::string& path) {
         writeGoodStore(path, 3);
         rawSql(path, "INSERT INTO settings VALUES('odd', 'string', 'hello');");
     }},
    {"BoolHoldingText",
     [](const std::string& path) {
         writeGoodStore(path, 3);
         rawSql(path, "UPDATE settings SET value = 'yes' WHERE key = 'key1';");
     }},
    {"DirectoryInItsPlace", [](const std::string& path) { fs::create_directories(path); }},
};

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(m_path);
    m_logs.clear();
    ASSERT_TRUE(store().open(m_path));
    // Nothing of the old file shows through.
    EXPECT_TRUE(store().entries().empty());
    EXPECT_FALSE(store().getBool("key1", false));
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-1"));
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("settings.db.corrupt-1"), std::string::npos) << m_logs[0];
    // The fresh store works and keeps what is flushed.
    store().setInt("after", 5);
    store().flush();
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_EQ(store().getInt("after"), 5);
    EXPECT_FALSE(store().hasKey("key1"));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, ASecondBadFileTakesTheNextAsideName) {
    writeFile(m_path, "garbage one, long enough to be looked at by the reader......");
    ASSERT_TRUE(store().open(m_path));
    store().reset();
    writeFile(m_path, "garbage two, long enough to be looked at by the reader......");
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-2"));
}

TEST_F(SettingsStoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    writeGoodStore(m_path, 2);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    m_logs.clear();
    EXPECT_FALSE(store().open(m_path));
    EXPECT_FALSE(fs::exists(m_path + ".corrupt-1"));
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("locked"), std::string::npos) << m_logs[0];
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("key1"));
}

TEST_F(SettingsStoreTest, AnUnusableFolderKeepsTheStoreInMemory) {
    // A file where the folder should be: nothing can be created below it.
    const fs::path blocker = m_dir / "blocker";
    std::ofstream(blocker) << "x";
    ASSERT_FALSE(store().open((blocker / "settings.db").string()));
    store().setInt("x", 3);
    store().flush();
    EXPECT_EQ(store().getInt("x"), 3);
    EXPECT_EQ(m_logs.size(), 1u);
}

// The child's side of the kill test: writes a counter and one rotating key in every flush, and
// tells the parent each counter value once its flush has returned.
[[noreturn]] void writeAndFlushForever(const std::string& path, int ackFd, int start) {
    SettingsStore& store = SettingsStore::instance();
    if (!store.open(path)) _exit(3);
    for (int value = start;; ++value) {
        store.setInt("counter", value);
        store.setInt("slot" + std::to_string(value % 7), value);
        store.setFloat("half", static_cast<float>(value) / 2.0f);
        store.flush();
        if (write(ackFd, &value, sizeof value) != sizeof value) _exit(4);
    }
}

TEST_F(SettingsStoreTest, KilledWhileFlushingKeepsEveryFlushedValue) {
    constexpr int kKills = 40;
    std::mt19937 random(20260101);  // the moments of the kills repeat from run to run
    using Clock = std::chrono::steady_clock;
    Clock::duration flushTime{};
    int flushesTimed = 0;
    int lastAcked = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        store().reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            platform::setTraceObserver(nullptr);
            writeAndFlushForever(m_path, fds[1], lastAcked + 1);
        }
        close(fds[1]);
        // Let some flushes complete, then kill at an arbitrary point of the next one: a
        // random share of the time one flush takes, as measured so far.
        const int flushesBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < flushesBeforeKill; ++i) {
            const auto before = Clock::now();
            int value = 0;
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
            lastAcked = value;
            if (i > 0) {
                flushTime += Clock::now() - before;
                ++flushesTimed;
            }
        }
        const auto meanFlush =
            flushesTimed ? flushTime / flushesTimed : std::chrono::milliseconds(5);
        const auto killAt =
            Clock::now() + meanFlush * std::uniform_real_distribution<double>(0.0, 1.5)(random);
        while (Clock::now() < killAt) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        // Acks already in the pipe are flushes that completed.
        int value = 0;
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            lastAcked = value;
        close(fds[0]);

        ASSERT_TRUE(store().open(m_path)) << "round " << round;
        ASSERT_FALSE(fs::exists(m_path + ".corrupt-1")) << "round " << round;
        const int counter = store().getInt("counter");
        EXPECT_GE(counter, lastAcked) << "round " << round;
        if (counter > 0) {
            // One flush is one transaction: its three values are there together.
            EXPECT_EQ(store().getInt("slot" + std::to_string(counter % 7)), counter);
            EXPECT_EQ(store().getFloat("half"), static_cast<float>(counter) / 2.0f);
        }
        lastAcked = counter;
    }
}

}  // namespace

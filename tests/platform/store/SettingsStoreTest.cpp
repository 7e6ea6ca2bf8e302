/*
 * Exercises the settings store on real files in temporary folders: values across a reopen,
 * damaged, locked and read-only files, a process killed in mid-flush, and two processes on one
 * file. The store is one object per process, so the fixture resets it around each test. Within a
 * test, reset() drops memory without flushing, so the open() after it shows what really reached
 * the disk. Damage is made behind the store's back with raw SQL, plain file writes or a child
 * process, and the captured log lines are then counted and searched.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // A failed ASSERT leaves only this helper: the failure is recorded, but the caller goes on.
    // The open creates a missing file, which lets a bad-file maker start from nothing.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Truncating replaces an earlier file as a whole, and the stream's destructor closes it, so
    // the bytes are in place when the function returns.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A valid store holding old values, written through the store itself.
void writeGoodStore(const std::string& path, int keys) {
    SettingsStore& store = SettingsStore::instance();
    ASSERT_TRUE(store.open(path));
    // Keys are key0, key1 and so on, all true. Tests that look at key1 need keys to be at least 2.
    for (int i = 0; i < keys; ++i) store.setBool("key" + std::to_string(i), true);
    // The flush has to come before the reset, which would otherwise throw the values away. The
    // reset leaves the store closed, so that the test does the next open itself.
    store.flush();
    store.reset();
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds
        // the real folder name.
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "settings.db").string();
        store().reset();
        // The sink and the observer refer to members of this fixture, so TearDown has to take both
        // out before the object goes away.
        platform::setLogSink(
            [this](platform::LogChannel, const std::string& text) { m_logs.push_back(text); });
        platform::setTraceObserver(&m_trace);
    }
    void TearDown() override {
        // The store lets go of its file first, and only then is the folder deleted.
        store().reset();
        platform::setTraceObserver(nullptr);
        platform::setLogSink(nullptr);
        std::error_code error;
        // With an error code the removal does not throw, so a leftover folder cannot fail a test
        // that passed.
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
    // The ends of the int range and very small and large floats show up any narrowing or rounding
    // on the way to disk. The checks below compare floats exactly, so 0.91f must come back as the
    // same float.
    store().setInt("AdCounter", std::numeric_limits<int>::max());
    store().setInt("Negative", std::numeric_limits<int>::min());
    store().setFloat("AdScale", 0.91f);
    store().setFloat("Tiny", 1e-30f);
    store().setFloat("Huge", std::numeric_limits<float>::max());
    store().flush();
    store().reset();  // as if the process ended
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("isMusicOn"));
    // The fallback is the opposite of the stored value, so a lost key cannot pass as a stored
    // false.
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
    // Drops the second write of "kept" and the only write of "lost", neither of which was flushed.
    // The file still holds kept = 1.
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_EQ(store().getInt("kept"), 1);
    EXPECT_FALSE(store().hasKey("lost"));
    store().setInt("closed", 4);
    // No flush() comes before this, so finding the value after the next open shows that close()
    // writes it.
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
    // 1e20 lies far outside the int range, where a plain C++ cast is undefined. The read is
    // expected to stop at the largest int instead.
    store().setFloat("big", 1e20f);
    EXPECT_EQ(store().getInt("b"), 1);
    EXPECT_EQ(store().getFloat("b"), 1.0f);
    EXPECT_TRUE(store().getBool("i"));
    EXPECT_EQ(store().getFloat("i"), 7.0f);
    // The fraction is cut off, not rounded: 2.75 reads as 2.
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
    // The whole list is compared, so a trace line from open(), or a changed order, would fail as
    // well. A float of 1.0 is traced as "1".
    const std::vector<std::string> expected = {"settingBool LevelComplate_3 true",
                                               "settingInt SECOND_AFTER_AD 60",
                                               "settingFloat AdScale 1", "settingsFlushed"};
    EXPECT_EQ(m_trace.lines(), expected);
}

TEST_F(SettingsStoreTest, NonFiniteFloatIsRefusedAndTheFileStaysReadable) {
    ASSERT_TRUE(store().open(m_path));
    store().setFloat("AdScale", 0.5f);
    // A refused write must leave the earlier 0.5 in place, and each refusal logs one line, hence
    // the two lines expected below.
    store().setFloat("AdScale", std::nanf(""));
    store().setFloat("Inf", std::numeric_limits<float>::infinity());
    store().flush();
    EXPECT_EQ(store().getFloat("AdScale"), 0.5f);
    EXPECT_FALSE(store().hasKey("Inf"));
    EXPECT_EQ(m_logs.size(), 2u);
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_EQ(store().getFloat("AdScale"), 0.5f);
    // If a non-finite value had reached the file and made it unreadable, the reopen would have
    // moved the file aside under this name.
    EXPECT_FALSE(fs::exists(m_path + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, AMissingFolderIsCreated) {
    // Neither "a" nor "b" exists yet, so open() has to create two levels of folders.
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
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It is called
    // with a path at which nothing exists yet.
    void (*make)(const std::string& path);
};

const BadFile kBadFiles[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         // The length is given, so the control bytes are taken by count and not up to a
         // terminator.
         writeFile(path, std::string("this is not a database at all \x01\x02\x03", 33) +
                             std::string(4000, '\xee'));
     }},
    {"SqliteHeaderThenGarbage",
     [](const std::string& path) {
         // The length of 16 keeps the zero byte that ends SQLite's header string. Without it the
         // constructor would stop at 15 characters and the header would be wrong too early.
         writeFile(path, std::string("SQLite format 3\0", 16) + std::string(8000, '\x5a'));
     }},
    {"TruncatedStore",
     [](const std::string& path) {
         writeGoodStore(path, 400);
         // The header at the start survives the cut, but the later half of the file is gone.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"OtherProgramsDatabase",
     [](const std::string& path) {
         // A sound SQLite file, so a check for damage alone would accept it. What rules it out is
         // that it has no settings table.
         rawSql(path,
                "CREATE TABLE photos(id INTEGER, data BLOB); INSERT INTO photos "
                "VALUES(1, x'00');");
     }},
    {"SettingsTableWithOtherColumns",
     [](const std::string& path) {
         writeGoodStore(path, 1);
         // The table has the expected name but lacks the key and type columns, so looking for the
         // name is not enough.
         rawSql(path, "DROP TABLE settings; CREATE TABLE settings(name TEXT, value TEXT);");
     }},
    {"RowOfUnknownType",
     [](const std::string& path) {
         writeGoodStore(path, 3);
         // The three rows beside this one are good, yet the expected result is the same as for
         // garbage: the whole file goes aside.
         rawSql(path, "INSERT INTO settings VALUES('odd', 'string', 'hello');");
     }},
    {"BoolHoldingText",
     [](const std::string& path) {
         writeGoodStore(path, 3);
         // The row keeps its bool type while its value becomes text, which SQLite lets into the
         // column. Three keys were written, so key1 exists and the update changes one row.
         rawSql(path, "UPDATE settings SET value = 'yes' WHERE key = 'key1';");
     }},
    {"DirectoryInItsPlace", [](const std::string& path) { fs::create_directories(path); }},
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.name;
}

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFile> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(m_path);
    // Some makers go through the store themselves. Clearing here makes the count below cover only
    // the open under test.
    m_logs.clear();
    ASSERT_TRUE(store().open(m_path));
    // Nothing of the old file shows through.
    EXPECT_TRUE(store().entries().empty());
    // Several of the old files held key1 = true, so a true here would be a value leaking out of
    // the rejected file.
    EXPECT_FALSE(store().getBool("key1", false));
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-1"));
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("settings.db.corrupt-1"), std::string::npos) << m_logs[0];
    // The fresh store works and keeps what is flushed.
    store().setInt("after", 5);
    store().flush();
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    // The second open must accept the fresh file. Had it been rejected too, this value would be
    // gone.
    EXPECT_EQ(store().getInt("after"), 5);
    EXPECT_FALSE(store().hasKey("key1"));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsStoreBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, ASecondBadFileTakesTheNextAsideName) {
    writeFile(m_path, "garbage one, long enough to be looked at by the reader......");
    ASSERT_TRUE(store().open(m_path));
    // Without this the store would still be using the file that is overwritten next.
    store().reset();
    writeFile(m_path, "garbage two, long enough to be looked at by the reader......");
    ASSERT_TRUE(store().open(m_path));
    // Both names must exist: the second rename takes the next number and does not overwrite the
    // first file.
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-1"));
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-2"));
}

TEST_F(SettingsStoreTest, AFileLockedByAnotherProgramIsLeftAlone) {
    writeGoodStore(m_path, 2);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    // The lock is held until the ROLLBACK below, so the store meets a healthy file that it cannot
    // use for the moment.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    m_logs.clear();
    EXPECT_FALSE(store().open(m_path));
    // Being locked is not damage. Renaming the file would take it away from the program that is
    // using it.
    EXPECT_FALSE(fs::exists(m_path + ".corrupt-1"));
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("locked"), std::string::npos) << m_logs[0];
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed open left the store in memory only, so it is reset before the file is tried
    // again.
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("key1"));
}

TEST_F(SettingsStoreTest, AnUnusableFolderKeepsTheStoreInMemory) {
    // A file where the folder should be: nothing can be created below it.
    const fs::path blocker = m_dir / "blocker";
    std::ofstream(blocker) << "x";
    // open() returns false, but the store stays usable: the set, flush and read below work on
    // memory alone.
    ASSERT_FALSE(store().open((blocker / "settings.db").string()));
    store().setInt("x", 3);
    store().flush();
    EXPECT_EQ(store().getInt("x"), 3);
    // The one line comes from the whole sequence, so a flush without a file must not add a
    // complaint of its own.
    EXPECT_EQ(m_logs.size(), 1u);
}

// The child's side of the kill test: writes a counter and one rotating key in every flush, and
// tells the parent each counter value once its flush has returned.
[[noreturn]] void writeAndFlushForever(const std::string& path, int ackFd, int start) {
    SettingsStore& store = SettingsStore::instance();
    // _exit ends the forked child without running the exit handlers and static destructors it
    // shares with the test program. The codes 3 and 4 tell a failed open from a failed ack.
    if (!store.open(path)) _exit(3);
    for (int value = start;; ++value) {
        store.setInt("counter", value);
        // Seven slots are used in turn, so the file stays small while each flush touches a
        // different row: value 15 goes to slot1.
        store.setInt("slot" + std::to_string(value % 7), value);
        store.setFloat("half", static_cast<float>(value) / 2.0f);
        store.flush();
        // The ack is sent only after flush() has returned, so a number the parent reads stands for
        // a finished flush. A write this small to a pipe is never split.
        if (write(ackFd, &value, sizeof value) != sizeof value) _exit(4);
    }
}

TEST_F(SettingsStoreTest, KilledWhileFlushingKeepsEveryFlushedValue) {
    constexpr int kKills = 40;
    std::mt19937 random(20260101);  // the moments of the kills repeat from run to run
    using Clock = std::chrono::steady_clock;
    Clock::duration flushTime{};
    int flushesTimed = 0;
    // The highest value known to be on disk. It carries over from round to round, so the counter
    // must never go back.
    int lastAcked = 0;
    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The store is closed before the fork, because an SQLite connection must not be carried
        // into a child process.
        store().reset();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // The child has its own copy of the recorder, which would grow with every flush and
            // which nobody reads.
            platform::setTraceObserver(nullptr);
            writeAndFlushForever(m_path, fds[1], lastAcked + 1);
        }
        // The parent must give up its write end, or the draining loop below would never see the
        // end of the pipe and would hang.
        close(fds[1]);
        // Let some flushes complete, then kill at an arbitrary point of the next one: a
        // random share of the time one flush takes, as measured so far.
        const int flushesBeforeKill = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < flushesBeforeKill; ++i) {
            const auto before = Clock::now();
            int value = 0;
            // Blocks until the child reports its next flush, which also paces the timing.
            ASSERT_EQ(read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
            lastAcked = value;
            // The first wait also covers starting the child and opening the store, so it is left
            // out of the mean.
            if (i > 0) {
                flushTime += Clock::now() - before;
                ++flushesTimed;
            }
        }
        // Until a flush has been timed, 5 ms stands in for the mean.
        const auto meanFlush =
            flushesTimed ? flushTime / flushesTimed : std::chrono::milliseconds(5);
        // With a mean of 4 ms and a factor of 0.5 the kill comes 2 ms from now. Factors above 1
        // reach into the flush after the next.
        const auto killAt =
            Clock::now() + meanFlush * std::uniform_real_distribution<double>(0.0, 1.5)(random);
        // Spins instead of sleeping, since a sleep may overrun by more than a whole flush takes.
        while (Clock::now() < killAt) {
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
        // Acks already in the pipe are flushes that completed.
        int value = 0;
        // Ends when the pipe is empty, because the child's death closed the last write end.
        while (read(fds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
            lastAcked = value;
        close(fds[0]);

        ASSERT_TRUE(store().open(m_path)) << "round " << round;
        ASSERT_FALSE(fs::exists(m_path + ".corrupt-1")) << "round " << round;
        const int counter = store().getInt("counter");
        // The counter may be ahead of the last ack, when the kill fell between the commit and the
        // ack, but it may not be behind.
        EXPECT_GE(counter, lastAcked) << "round " << round;
        // A kill before the very first commit leaves no values to compare. Otherwise a counter of
        // 15 needs slot1 = 15 and half = 7.5.
        if (counter > 0) {
            // One flush is one transaction: its three values are there together.
            EXPECT_EQ(store().getInt("slot" + std::to_string(counter % 7)), counter);
            EXPECT_EQ(store().getFloat("half"), static_cast<float>(counter) / 2.0f);
        }
        // Taken from the file, not from the acks: an unacknowledged flush that was found must
        // survive the later rounds too.
        lastAcked = counter;
    }
}

// Changes one stored key in the table's own page but not in its key index, as a bad sector or
// a stray write would: the file still passes SQLite's quick check.
void changeKeyInTableOnly(const std::string& path, const std::string& key, char replacement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The root page is where the table's tree begins. With a few short rows it is also the page
    // that holds them, which the search below depends on.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name='settings'", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const long long root = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    const long long pageSize = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    // The connection is closed before the bytes are changed, so the edit happens with no SQLite
    // handle of this helper on the file.
    sqlite3_close(db);

    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string page(static_cast<std::size_t>(pageSize), '\0');
    // Pages count from 1, so root page 2 with pages of 4096 bytes starts at byte 4096.
    file.seekg((root - 1) * pageSize);
    file.read(page.data(), pageSize);
    const auto at = page.find(key);
    ASSERT_NE(at, std::string::npos) << key << " is not in the table's page";
    // Only the key's last character changes, so the row keeps its length and the page stays well
    // formed: isMusicOn becomes isMusicOX. The seek is also what allows a file stream to go from
    // reading to writing.
    file.seekp((root - 1) * pageSize + static_cast<long long>(at + key.size() - 1));
    file.put(replacement);
}

bool integrityOk(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_stmt* stmt = nullptr;
    // The full check compares the table with its indexes and gives a single row "ok" when nothing
    // is wrong. The text is read only once a row is there.
    bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

TEST_F(SettingsStoreTest, ATableThatDisagreesWithItsIndexIsRewrittenKeepingItsValues) {
    ASSERT_TRUE(store().open(m_path));
    store().setBool("LevelComplate_3", true);
    store().setBool("isMusicOn", true);
    store().setInt("SECOND_AFTER_AD", 30);
    store().flush();
    store().reset();
    changeKeyInTableOnly(m_path, "isMusicOn", 'X');
    // Makes sure the edit did cause a mismatch; otherwise the rest would pass on a healthy file.
    ASSERT_FALSE(integrityOk(m_path));
    m_logs.clear();

    ASSERT_TRUE(store().open(m_path));
    // Unlike the bad files above, this one is moved aside but its readable values are carried over
    // into the new file.
    EXPECT_TRUE(store().getBool("LevelComplate_3"));
    EXPECT_EQ(store().getInt("SECOND_AFTER_AD"), 30);
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("integrity"), std::string::npos) << m_logs[0];
    EXPECT_NE(m_logs[0].find("settings.db.corrupt-1"), std::string::npos) << m_logs[0];
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-1"));
    // Every write lands from now on, and what was read before is in the new file too.
    store().setBool("LevelComplate_4", true);
    // Writes the very key whose row and index entry disagreed, which the rewritten file must take
    // without another log line.
    store().setBool("isMusicOn", false);
    store().flush();
    EXPECT_EQ(m_logs.size(), 1u);
    store().reset();
    EXPECT_TRUE(integrityOk(m_path));
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("LevelComplate_3"));
    EXPECT_TRUE(store().getBool("LevelComplate_4"));
    EXPECT_FALSE(store().getBool("isMusicOn", true));
    EXPECT_EQ(store().getInt("SECOND_AFTER_AD"), 30);
}

TEST_F(SettingsStoreTest, AFileDamagedWhileOpenIsReplacedByWhatMemoryHolds) {
    // More pages than SQLite keeps in memory, so that a write has to read some back from disk.
    constexpr int kKeys = 30000;
    // 30000 keys of over 200 bytes come to about 6 MB of key text alone.
    const std::string padding(200, 'p');
    ASSERT_TRUE(store().open(m_path));
    for (int i = 0; i < kKeys; ++i) store().setInt(padding + std::to_string(i), i);
    store().setBool("LevelComplate_7", true);
    store().flush();
    store().reset();
    // The reopen loads all values into memory and starts a new connection, so the pages written by
    // the first flush are not simply at hand.
    ASSERT_TRUE(store().open(m_path));
    {
        // Another program scribbles over everything but the header page.
        std::fstream file(m_path, std::ios::in | std::ios::out | std::ios::binary);
        const auto size = static_cast<std::size_t>(fs::file_size(m_path));
        // Skipping the first 4096 bytes leaves the header in place, so the damage shows only when
        // later pages are read.
        file.seekp(4096);
        file << std::string(size - 4096, '\xff');
    }
    m_logs.clear();
    // Steps of 997 touch 31 keys spread over the whole range, so the flush has to go to many of
    // the overwritten pages.
    for (int i = 0; i < kKeys; i += 997) store().setInt(padding + std::to_string(i), -i);
    store().setBool("LevelComplate_8", true);
    store().flush();
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("damaged"), std::string::npos) << m_logs[0];
    // The line names SQLite's own reason, read before the rollback could replace it.
    EXPECT_NE(m_logs[0].find("malformed"), std::string::npos) << m_logs[0];
    // This is SQLite's text for success, which the log line would carry if the reason were read
    // after a rollback that worked.
    EXPECT_EQ(m_logs[0].find("not an error"), std::string::npos) << m_logs[0];
    EXPECT_TRUE(fs::exists(m_path + ".corrupt-1"));
    store().reset();
    ASSERT_TRUE(store().open(m_path));
    EXPECT_TRUE(store().getBool("LevelComplate_7"));
    EXPECT_TRUE(store().getBool("LevelComplate_8"));
    EXPECT_EQ(store().getInt(padding + "997"), -997);
    // Key 997 was changed after the damage and 998 was not. Its value can only have come from
    // memory, so the replacement holds everything and not just the changes.
    EXPECT_EQ(store().getInt(padding + "998"), 998);
    // The 30000 numbered keys plus the two LevelComplate ones.
    EXPECT_EQ(store().entries().size(), static_cast<std::size_t>(kKeys + 2));
}

// Runs body as a user that file modes apply to. Root ignores them (CI runs as root), so there
// the body runs in a child process that drops to the unprivileged user 65534 first. Returns
// what the body reported: empty when everything held.
std::string asUnprivilegedUser(const std::function<std::string()>& body) {
    if (geteuid() != 0) return body();
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(fds[0]);
        std::string report;
        constexpr gid_t kNobodyGroup = 65534;
        constexpr uid_t kNobody = 65534;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(kNobodyGroup) != 0 || setuid(kNobody) != 0)
            report = "cannot drop privileges";
        else
            report = body();
        // An empty report writes zero bytes, which is not an error and reaches the parent as an
        // empty string.
        if (write(fds[1], report.data(), report.size()) < 0) _exit(2);
        // Leaves at once, so the child never returns into the test and runs the rest of it, with
        // its cleanup, a second time.
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t got;
    // Reads to the end before waiting for the child, because a report larger than the pipe would
    // block the child until someone reads it.
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed may have reported nothing. This text keeps that from looking like
    // success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += "the unprivileged run ended with status " + std::to_string(status);
    return report;
}

// Where a valid store cannot be written.
struct ReadOnlyPlace {
    const char* name;
    mode_t fileMode;
    // A folder without write permission matters even when the file itself is writable, since
    // SQLite creates its journal beside the database.
    mode_t folderMode;
};

void PrintTo(const ReadOnlyPlace& place, std::ostream* out) {
    *out << place.name;
}

class SettingsStoreReadOnlyTest : public SettingsStoreTest,
                                  public ::testing::WithParamInterface<ReadOnlyPlace> {};

TEST_P(SettingsStoreReadOnlyTest, ItsValuesAreReadAndItIsNeverRenamed) {
    const ReadOnlyPlace place = GetParam();
    // When the body runs in a child, the sink fills the child's copy of m_logs. The lines must
    // therefore be checked inside the body; the parent never sees them.
    std::vector<std::string>* logs = &m_logs;
    const std::string report = asUnprivilegedUser([place, logs]() -> std::string {
        // The fixture's folder belongs to the user who started the test and is closed to others,
        // so the body makes one of its own.
        std::string pattern = (fs::temp_directory_path() / "settings-ro-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return "no folder";
        const std::string folder = pattern;
        const std::string path = folder + "/settings.db";
        std::string failures;
        // Failures are gathered as text, because GoogleTest failures recorded in a child process
        // would not reach the parent.
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) failures += what + "\n";
        };
        SettingsStore& s = SettingsStore::instance();
        s.reset();
        check(s.open(path), "the first open works");
        s.setBool("LevelComplate_5", true);
        s.setBool("isMusicOn", false);
        s.flush();
        s.reset();
        const auto sizeBefore = fs::file_size(path);
        chmod(path.c_str(), place.fileMode);
        chmod(folder.c_str(), place.folderMode);
        logs->clear();

        // False here means that nothing will be written, not that nothing was read: the two checks
        // after it need the stored values.
        check(!s.open(path), "open says the file is not written");
        check(s.getBool("LevelComplate_5"), "a completed level is still completed");
        check(!s.getBool("isMusicOn", true), "music stays off");
        s.setBool("LevelComplate_6", true);
        s.flush();
        check(s.getBool("LevelComplate_6"), "a change is kept in memory");
        // Covers the open, the change and the flush together, so the flush must stay silent about
        // a file already reported.
        check(logs->size() == 1, "one log line, not " + std::to_string(logs->size()));
        if (!logs->empty())
            check(logs->front().find("cannot be written") != std::string::npos,
                  "the line says why: " + logs->front());
        s.reset();
        // The permissions come back before the last checks, as the reopen must be able to write
        // and the cleanup to delete.
        chmod(folder.c_str(), 0700);
        chmod(path.c_str(), 0600);
        std::error_code error;
        check(!fs::exists(path + ".corrupt-1", error), "the store is not moved aside");
        check(fs::file_size(path, error) == sizeBefore, "the store is not changed");
        // The open succeeds again, and LevelComplate_6 is missing because it lived only in the
        // memory that reset() dropped.
        check(s.open(path) && s.getBool("LevelComplate_5") && !s.hasKey("LevelComplate_6"),
              "the store holds what it held");
        s.reset();
        fs::remove_all(folder, error);
        return failures;
    });
    EXPECT_EQ(report, "");
}

INSTANTIATE_TEST_SUITE_P(Places, SettingsStoreReadOnlyTest,
                         ::testing::Values(ReadOnlyPlace{"ReadOnlyFile", 0444, 0700},
                                           ReadOnlyPlace{"ReadOnlyFolder", 0600, 0500},
                                           ReadOnlyPlace{"Both", 0444, 0500}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SettingsStoreTest, ASecondProcessOnTheSameFolderKeepsItsChangesInMemory) {
    writeGoodStore(m_path, 2);
    // One pipe tells the parent that the child holds the store, the other tells the child that the
    // parent is done. Together they fix the order without any sleeping.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first game: holds the store, writes, and waits for the second to finish.
        platform::setTraceObserver(nullptr);
        SettingsStore& s = SettingsStore::instance();
        if (!s.open(m_path)) _exit(3);
        s.setInt("first", 1);
        s.flush();
        char byte = 1;
        // Blocks with the store still open, so the parent's attempt below falls while the file is
        // in use.
        if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1) _exit(4);
        // A write after the second process has come and gone shows that the first still owns a
        // working store.
        s.setInt("first", 2);
        s.close();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    m_logs.clear();
    // The second open is turned down but leaves a store in memory, with one log line for the open
    // and the flush together.
    EXPECT_FALSE(store().open(m_path));
    ASSERT_EQ(m_logs.size(), 1u);
    EXPECT_NE(m_logs[0].find("in memory"), std::string::npos) << m_logs[0];
    store().setInt("second", 5);
    store().flush();
    EXPECT_EQ(store().getInt("second"), 5);
    EXPECT_EQ(m_logs.size(), 1u);
    // The parent drops its store before it releases the child, so its value of "second" cannot
    // reach the file later.
    store().reset();
    ASSERT_EQ(write(done[1], &byte, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);

    ASSERT_TRUE(store().open(m_path));
    // 2 is the value the child wrote after its wait, saved by close() alone.
    EXPECT_EQ(store().getInt("first"), 2);
    EXPECT_TRUE(store().getBool("key1"));
    EXPECT_FALSE(store().hasKey("second"));
    EXPECT_FALSE(fs::exists(m_path + ".corrupt-1"));
}

}  // namespace

// The first-run defaults as a kill leaves them: each block is there whole or not at all, and a
// store left half-written by an earlier build gets its music and sound back at the next launch.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/app/ShellTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using platform::SettingsStore;
using shelltest::Shell;

std::vector<std::string> levelKeys() {
    std::vector<std::string> keys;
    for (int level = 1; level <= 14; ++level)
        keys.push_back("LevelComplate_" + std::to_string(level));
    return keys;
}

const std::vector<std::string> kSoundBlock = {"isMusicOn", "isSoundOn", "LevelComplate"};

// How many of keys the store holds.
int held(const std::vector<std::string>& keys) {
    int n = 0;
    for (const auto& key : keys) n += SettingsStore::instance().hasKey(key) ? 1 : 0;
    return n;
}

// Ends the process the moment the n-th flush starts, before it reaches the disk: what is on
// disk then is what the first n - 1 flushes wrote.
class KillAtFlush : public platform::TraceObserver {
public:
    explicit KillAtFlush(int n) : m_left(n) {}
    void settingsFlushed() override {
        if (--m_left == 0) raise(SIGKILL);
    }

private:
    int m_left;
};

class FirstRunDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "first-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_path = (m_dir / "settings.db").string();
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    fs::path m_dir;
    std::string m_path;
};

TEST_F(FirstRunDefaults, AKillAtAnyFlushOfTheFirstLaunchLeavesEachBlockWholeOrAbsent) {
    bool launchEnded = false;
    for (int killAt = 1; !launchEnded; ++killAt) {
        ASSERT_LT(killAt, 50) << "the launch never ends";
        std::error_code error;
        fs::remove_all(m_dir, error);
        fs::create_directories(m_dir);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Shell shell;
            if (!SettingsStore::instance().open(m_path)) _exit(3);
            KillAtFlush killer(killAt);
            platform::setTraceObserver(&killer);
            shell.launch();
            _exit(0);  // no flush left to kill at: the launch wrote everything
        }
        int status = 0;
        waitpid(child, &status, 0);
        launchEnded = WIFEXITED(status);
        ASSERT_TRUE(launchEnded ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == SIGKILL)
            << "kill at flush " << killAt << ": status " << status;

        Shell shell;
        ASSERT_TRUE(SettingsStore::instance().open(m_path));
        const bool firstBlock = SettingsStore::instance().hasKey("isOneTime");
        EXPECT_EQ(held(levelKeys()), firstBlock ? 14 : 0) << "kill at flush " << killAt;
        if (SettingsStore::instance().hasKey("isGameLaunchFirstTime")) {
            EXPECT_EQ(held(kSoundBlock), 3) << "kill at flush " << killAt;
            EXPECT_TRUE(SettingsStore::instance().getBool("isMusicOn"));
            EXPECT_TRUE(SettingsStore::instance().getBool("isSoundOn"));
        } else {
            EXPECT_EQ(held(kSoundBlock), 0) << "kill at flush " << killAt;
        }
        // The next launch plays with music and sound on, whatever the kill left.
        shell.launch();
        EXPECT_TRUE(isMusicOn) << "kill at flush " << killAt;
        EXPECT_TRUE(isSoundOn) << "kill at flush " << killAt;
        EXPECT_EQ(held(levelKeys()), 14);
    }
}

// What an interrupted first launch of an earlier build could leave: the second marker without
// (all) the music and sound settings it stands for, which would read as off.
struct HalfWritten {
    const char* name;
    std::vector<std::string> boolsTrue;
    std::vector<std::string> boolsFalse;
};

void PrintTo(const HalfWritten& c, std::ostream* out) {
    *out << c.name;
}

class HalfWrittenDefaults : public ::testing::TestWithParam<HalfWritten> {};

TEST_P(HalfWrittenDefaults, AreCompletedAndKeepWhatWasChosen) {
    const HalfWritten& c = GetParam();
    Shell shell;
    auto& store = SettingsStore::instance();
    for (const auto& key : c.boolsTrue) store.setBool(key, true);
    for (const auto& key : c.boolsFalse) store.setBool(key, false);
    store.flush();
    shell.launch();
    EXPECT_TRUE(store.hasKey("isMusicOn"));
    EXPECT_TRUE(store.hasKey("isSoundOn"));
    // Stored choices stay: a completed level, music switched off by the child.
    for (const auto& key : c.boolsTrue) EXPECT_TRUE(store.getBool(key)) << key;
    for (const auto& key : c.boolsFalse) EXPECT_FALSE(store.getBool(key, true)) << key;
    const bool musicChosenOff =
        std::find(c.boolsFalse.begin(), c.boolsFalse.end(), "isMusicOn") != c.boolsFalse.end();
    EXPECT_EQ(isMusicOn, !musicChosenOff);
    EXPECT_TRUE(isSoundOn);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, HalfWrittenDefaults,
    ::testing::Values(HalfWritten{"SecondMarkerOnly", {"isOneTime", "isGameLaunchFirstTime"}, {}},
                      HalfWritten{"SecondMarkerAndMusicOnly",
                                  {"isOneTime", "isGameLaunchFirstTime", "isMusicOn"},
                                  {}},
                      HalfWritten{"MusicChosenOffSoundMissing",
                                  {"isOneTime", "isGameLaunchFirstTime", "LevelComplate_2"},
                                  {"isMusicOn"}},
                      HalfWritten{"FirstMarkerWithOneLevel", {"isOneTime", "LevelComplate_1"}, {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

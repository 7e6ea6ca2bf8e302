// What a launch costs outside the game: how often it waits for the disk (each sync is a wait
// that another program writing to the disk can stretch to a tenth of a second), and which
// libraries the headless runner loads (none of the window's).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/play/HeadlessRunner.hpp"
#include "tests/support/RunnerProcess.hpp"

namespace {

std::atomic<int> g_syncs{0};

}  // namespace

// Every sync this test program makes, the stored settings' included, is counted here on its
// way to the system.
extern "C" int fdatasync(int fd) {
    ++g_syncs;
    return int(syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd) {
    ++g_syncs;
    return int(syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;

TEST(LaunchTest, AFirstAndALaterLaunchEachSyncAtMostThreeTimesAndStoreEveryDefault) {
    const fs::path folder = RunnerProcess::scratchFolder("launch_syncs");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    std::ofstream(folder / "one-second.txt") << "wait 1\n";
    hosts::RunOptions options;
    options.headless = true;
    options.scriptPath = (folder / "one-second.txt").string();
    options.dataDir = (folder / "data").string();
    options.dumpSettings = true;
    for (const char* launch : {"first", "later"}) {
        g_syncs = 0;
        std::ostringstream out, err;
        ASSERT_EQ(hosts::HeadlessRunner(options).run(out, err), 0) << err.str();
        // At least the close folds the log back into the store, through a counted sync.
        EXPECT_GE(g_syncs.load(), 1) << launch;
        EXPECT_LE(g_syncs.load(), 3) << launch;
        for (const char* stored :
             {"isOneTime bool true", "LevelComplate_1 bool false", "LevelComplate_14 bool false",
              "isGameLaunchFirstTime bool true", "isMusicOn bool true", "isSoundOn bool true",
              "LevelComplate int 1", "SECOND_AFTER_AD int 60", "AdScale float 1"}) {
            EXPECT_NE(out.str().find(std::string(stored) + "\n"), std::string::npos)
                << launch << " launch: " << stored << " not in\n"
                << out.str();
        }
    }
    fs::remove_all(folder, ignored);
}

TEST(LaunchTest, TheHeadlessRunnerLoadsNoWindowLibrary) {
    // The system's loader lists what the binary loads, without running it.
    const fs::path binary = RunnerProcess::game(TIDYHOUSE_EXE).binary();
    ASSERT_TRUE(fs::exists(binary)) << binary;
    const fs::path folder = RunnerProcess::scratchFolder("launch_libraries");
    fs::create_directories(folder);
    const std::string listing = (folder / "libraries.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, listing.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::string path = binary.string();
    char* argv[] = {path.data(), nullptr};
    char trace[] = "LD_TRACE_LOADED_OBJECTS=1";
    char* envp[] = {trace, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string libraries = RunnerProcess::readAll(listing);
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("libSDL"), std::string::npos) << libraries;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace

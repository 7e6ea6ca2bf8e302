// Runs the built tidyhouse as a child process, as CI and developers do.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::RunnerProcess;

// What one run of the program left behind. The status stays -1 until a run fills it in, a value no
// test here expects.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& path) {
    return RunnerProcess::readAll(path);
}

// Gives each test a fresh folder of its own for scripts, traces and captured output, so tests
// running at the same time don't meet in the same files.
class RunnerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's in place, which is why the pattern is a
        // modifiable string and is read again afterwards.
        std::string pattern = (fs::temp_directory_path() / "runner-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists. If mkdtemp fails, the test body is not run and TearDown
        // finds an empty path instead of the unfilled pattern.
        m_dir = pattern;
    }
    void TearDown() override {
        // The overload with an error code doesn't throw, so a file that can't be removed doesn't
        // fail a test that has passed.
        std::error_code error;
        fs::remove_all(m_dir, error);
    }
    fs::path file(const std::string& name) const { return m_dir / name; }
    // The stream is a temporary that closes at the end of its statement, so the script is on disk
    // before its path is returned. A name used twice in one test overwrites the earlier script.
    fs::path writeScript(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    // Plays the program to its end and reads back both streams. The two file names are the same
    // for every call, so the texts are copied into the result before another run can replace them.
    RunResult run(const std::vector<std::string>& args) const {
        RunResult result;
        result.status = RunnerProcess(TIDYHOUSE_EXE).run(args, file("stdout"), file("stderr"));
        result.out = readAll(file("stdout"));
        result.err = readAll(file("stderr"));
        return result;
    }

    fs::path m_dir;
};

// Touches, keys, time, answers and ad callbacks: enough to reach many screens.
constexpr const char* kBusyScript =
    "set TestFixture int 42\n"
    "java NetworkisConnected ()Z true\n"
    "ad gameover available yes\n"
    "wait 4.5\n"
    "tap 320 568\n"
    "wait 1\n"
    "drag 100 200 500 900 20\n"
    "moves 320 300 5\n"
    "key back\n"
    "wait 1\n"
    "background\n"
    "clock +3600\n"
    "foreground\n"
    "ad gameover dismiss\n"
    "native resetViewScale\n"
    "wait 2\n"
    "expect setting TestFixture 42\n";

// Both runs play the same script file and differ only in the trace's name. Two copies of the
// script would not do, since a trace can quote the script's path, as the background test below
// shows.
TEST_F(RunnerProcessTest, TheSameScriptGivesTheSameTraceByteForByte) {
    const auto script = writeScript("busy.txt", kBusyScript);
    const RunResult first =
        run({"--headless", "--script", script.string(), "--trace", file("first.jsonl").string()});
    const RunResult second =
        run({"--headless", "--script", script.string(), "--trace", file("second.jsonl").string()});
    // Both statuses are checked before the traces are compared, so a failed run is reported with
    // its own message and not as a difference in text.
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const std::string trace = readAll(file("first.jsonl"));
    // Two empty traces would be equal too, so this keeps the comparison below from passing on
    // nothing.
    EXPECT_FALSE(trace.empty());
    EXPECT_EQ(trace, readAll(file("second.jsonl")));
    // Every line is one object that starts with t, f and ev.
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 tests for a prefix. An empty line fails here and leaves the test,
        // so the call to back() further down always has a character to read.
        ASSERT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        ASSERT_NE(line.find(",\"f\":"), std::string::npos) << line;
        ASSERT_NE(line.find(",\"ev\":\""), std::string::npos) << line;
        ASSERT_EQ(line.back(), '}') << line;
    }
    // The fixture was written and flushed before anything else, the game's launch included.
    EXPECT_EQ(trace.rfind("{\"t\":0.000,\"f\":0,\"ev\":\"setting\",\"key\":\"TestFixture\","
                          "\"type\":\"int\",\"value\":42}\n"
                          "{\"t\":0.000,\"f\":0,\"ev\":\"flush\"}\n",
                          0),
              0u)
        << trace.substr(0, 200);
}

// The expect line stands between two set lines but does not end the setup: AlsoEarly is still
// stored at time 0, frame 0. The wait does end it, so Late comes at frame 6, which is 0.1 seconds
// at 60 frames a second.
TEST_F(RunnerProcessTest, OnlyLeadingSetupLinesApplyBeforeTheLaunch) {
    const auto script = writeScript("order.txt",
                                    "set Early int 1\n"
                                    "expect setting Early 1\n"  // checked after the launch
                                    "set AlsoEarly bool true\n"
                                    "wait 0.1\n"
                                    "set Late float 2.5\n");
    const RunResult result =
        run({"--headless", "--script", script.string(), "--trace", file("t.jsonl").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string trace = readAll(file("t.jsonl"));
    const auto early = trace.find("{\"t\":0.000,\"f\":0,\"ev\":\"setting\",\"key\":\"Early\"");
    const auto alsoEarly =
        trace.find("{\"t\":0.000,\"f\":0,\"ev\":\"setting\",\"key\":\"AlsoEarly\"");
    const auto late = trace.find(
        "{\"t\":0.100,\"f\":6,\"ev\":\"setting\",\"key\":\"Late\","
        "\"type\":\"float\",\"value\":2.5}");
    // Position 0 means that the Early setting is the very first record of the trace.
    EXPECT_EQ(early, 0u);
    EXPECT_NE(alsoEarly, std::string::npos);
    EXPECT_NE(late, std::string::npos);
    // Compares places in the trace, which are in order of time. The checks above are needed first:
    // a missing Late would give npos, the largest value, and pass this line.
    EXPECT_LT(alsoEarly, late);
}

// The busy script ends with an expect line of its own, so status 0 says that the stored setting
// survived as well as that the run did not fail.
TEST_F(RunnerProcessTest, ADifferentSeedOrWindowStillRuns) {
    const auto script = writeScript("busy.txt", kBusyScript);
    // The first element spells out its type so that the list's element type can be deduced; the
    // others can then be plain braces.
    for (const std::vector<std::string>& extra : {std::vector<std::string>{"--seed", "99"},
                                                  {"--window", "768x1024"},
                                                  {"--clock", "1000"}}) {
        std::vector<std::string> args = {"--headless", "--script", script.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 0) << extra[0] << ": " << result.err;
    }
}

// One run that must fail, with the exit status and the message it must give.
struct BadRun {
    const char* name;
    const char* script;                  // nullptr: no script
    std::vector<std::string> arguments;  // after --headless
    int status;
    const char* message;  // the start of a line of standard error; FILE is the script's path
                          // (in arguments too, and DIR the test's folder)
};

// GoogleTest finds this by its name and argument type and uses it to print a parameter. Without
// it, a failing case would be shown as raw bytes.
void PrintTo(const BadRun& run, std::ostream* out) {
    *out << run.name;
}

// Takes the parameter through the interface class because RunnerProcessTest already derives from
// Test; TestWithParam would bring in a second Test base.
class RunnerBadInputTest : public RunnerProcessTest,
                           public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerBadInputTest, ExitsWithItsStatusAndNamesTheProblem) {
    const BadRun& bad = GetParam();
    std::vector<std::string> args = {"--headless"};
    std::string path;
    // Without a script the path stays empty, so a row that uses FILE must also give a script.
    if (bad.script) {
        path = writeScript("bad.txt", bad.script).string();
        args.insert(args.end(), {"--script", path});
    }
    // Works on a copy of each argument, since the rows are shared constants. The placeholders are
    // replaced only at an argument's start, so DIR/data/../data/t.jsonl keeps the rest of its
    // path.
    for (std::string argument : bad.arguments) {
        // FILE is the script, DIR the test's own folder.
        if (argument.rfind("FILE", 0) == 0) argument.replace(0, 4, path);
        if (argument.rfind("DIR", 0) == 0) argument.replace(0, 3, m_dir.string());
        args.push_back(argument);
    }
    const RunResult result = run(args);
    EXPECT_EQ(result.status, bad.status) << result.err;
    std::string message = bad.message;
    // In a message the placeholder may stand anywhere, and its first occurrence is replaced:
    // "FILE:2: too few words" becomes the script's full path followed by ":2: too few words".
    if (const auto at = message.find("FILE"); at != std::string::npos) message.replace(at, 4, path);
    if (const auto at = message.find("DIR"); at != std::string::npos)
        message.replace(at, 3, m_dir.string());
    // Log lines of the game may come first (no trace file takes them); the message is a line.
    const bool atLineStart =
        result.err.rfind(message, 0) == 0 || result.err.find("\n" + message) != std::string::npos;
    // A row's message that ends in a line break pins the whole line; one without it pins just the
    // beginning, as where the name of the running scene follows.
    EXPECT_TRUE(atLineStart) << "wanted a line starting: " << message << "\ngot:\n" << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunnerBadInputTest,
    ::testing::Values(
        BadRun{
            "BadScriptLine", "wait 1\ntap 10\n", {}, 2, "FILE:2: too few words; usage: tap X Y\n"},
        BadRun{"UnknownCommand", "# fine\n\nfly 3\n", {}, 2, "FILE:3: unknown command 'fly'\n"},
        BadRun{"ExpectedSettingDiffers",
               "set Fixture bool true\nwait 0.1\nexpect setting Fixture false\n",
               {},
               1,
               "FILE:3: expect setting Fixture false: stored bool true\n"},
        BadRun{"ExpectedSettingMissing",
               "wait 0.1\nexpect setting NoSuchKey 1\n",
               {},
               1,
               "FILE:2: expect setting NoSuchKey 1: the key is not stored\n"},
        BadRun{"ExpectedSceneDiffers",
               "wait 0.1\nexpect scene NoSuchLayer\n",
               {},
               1,
               "FILE:2: expect scene NoSuchLayer: the running scene is "},
        BadRun{"UnknownOption",
               nullptr,
               {"--speed", "2"},
               2,
               "tidyhouse: unknown option '--speed' (see --help)\n"},
        BadRun{"BadWindow",
               nullptr,
               {"--window", "640by1136"},
               2,
               "tidyhouse: --window wants WIDTHxHEIGHT in pixels (1 to 16384), not '640by1136'\n"},
        BadRun{"MissingValue", nullptr, {"--seed"}, 2, "tidyhouse: option --seed needs a value\n"},
        BadRun{"MissingScript",
               nullptr,
               {"--script", "/nonexistent/s.txt"},
               2,
               "/nonexistent/s.txt: no such file\n"},
        BadRun{
            "ScriptIsAFolder", nullptr, {"--script", "DIR"}, 2, "DIR: is a folder, not a script\n"},
        BadRun{"EndlessScript",
               nullptr,
               {"--script", "/dev/zero"},
               2,
               "/dev/zero: the script is larger than 16 MB\n"},
        BadRun{"NoSuchNative",
               "wait 0.1\nnative NoSuch\n",
               {},
               2,
               "FILE:2: 'NoSuch' is not a native method the library offers; it offers: ViewScale, "
               "applovinIdSet, bannerAdNotShow, failToLoadAppLovinIntertial, fulladCloseAnroid, "
               "resetViewScale, rewardAdShowDone, rewardAdShowFailed\n"},
        BadRun{"NoSuchAdUnit",
               "wait 0.1\nad interstitial available yes\nad nosuch received\n",
               {},
               2,
               "FILE:3: 'nosuch' is not an ad unit; give banner, interstitial or rewarded"},
        BadRun{"TraceIsTheScript",
               "wait 0.1\n",
               {"--trace", "FILE"},
               2,
               "tidyhouse: --trace 'FILE' is the script itself; give another file\n"},
        BadRun{"TraceInsideTheDataFolder",
               "wait 0.1\n",
               {"--data", "DIR/data", "--trace", "DIR/data/../data/t.jsonl"},
               2,
               "tidyhouse: --trace 'DIR/data/../data/t.jsonl' is inside the --data folder"},
        BadRun{"UnwritableScreenshot",
               "wait 0.1\nscreenshot /nonexistent/x.png\n",
               {},
               1,
               "FILE:2: screenshot /nonexistent/x.png: cannot write /nonexistent/x.png (No such "
               "file or directory)\n"},
        BadRun{"UnwritableScreenshotAt",
               nullptr,
               {"--screenshot-at", "0.5", "/nonexistent/x.png"},
               1,
               "--screenshot-at: screenshot /nonexistent/x.png: cannot write /nonexistent/x.png"},
        BadRun{"ScreenshotOnAFullDisk",
               "wait 0.1\nscreenshot /dev/full\n",
               {},
               1,
               "FILE:2: screenshot /dev/full: cannot write /dev/full (No space left on device)\n"},
        BadRun{"TraceOnAFullDisk",
               "wait 1\n",
               {"--trace", "/dev/full"},
               1,
               "tidyhouse: cannot write the trace to '/dev/full' (No space left on device)\n"},
        BadRun{"MissingResources",
               nullptr,
               {"--resources", "/nonexistent/res"},
               2,
               "tidyhouse: --resources '/nonexistent/res' is not a folder\n"},
        BadRun{"UnwritableTrace",
               nullptr,
               {"--trace", "/nonexistent/dir/t.jsonl"},
               2,
               "tidyhouse: cannot write the trace to '/nonexistent/dir/t.jsonl' (No such file or "
               "directory)\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// Looks for the later setting in two places, the trace and the dump, so neither may show that the
// line after the failed expect was played.
TEST_F(RunnerProcessTest, AFailedExpectStopsTheScriptThere) {
    const auto script =
        writeScript("stop.txt", "wait 0.1\nexpect setting Missing 1\nset After int 1\n");
    const RunResult result = run({"--headless", "--script", script.string(), "--trace",
                                  file("t.jsonl").string(), "--dump-settings"});
    EXPECT_EQ(result.status, 1);
    // The quotes are part of the search, so this matches the key as the trace writes it and not
    // the word inside other text.
    EXPECT_EQ(readAll(file("t.jsonl")).find("\"After\""), std::string::npos);
    EXPECT_EQ(result.out.find("After"), std::string::npos);
}

// The second script only reads, so its values can come from nowhere but the data folder. The first
// has no wait at all: settings must reach the disk even in so short a run.
TEST_F(RunnerProcessTest, SettingsInADataFolderLastFromRunToRun) {
    const std::string data = file("data").string();
    const auto first = writeScript("first.txt", "set Coins int 7\nset Volume float 0.25\n");
    const auto second =
        writeScript("second.txt", "wait 0.1\nexpect setting Coins 7\nexpect setting Volume 0.25\n");
    ASSERT_EQ(run({"--headless", "--data", data, "--script", first.string()}).status, 0);
    // The dump is checked beside the expect lines because it also shows the type, as in "Coins int
    // 7". The value 0.25 is exact in binary, so its text has no rounding.
    const RunResult result =
        run({"--headless", "--data", data, "--script", second.string(), "--dump-settings"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Coins int 7\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Volume float 0.25\n"), std::string::npos) << result.out;
}

TEST_F(RunnerProcessTest, ACorruptSettingsFileIsMovedAsideAndTheRunGoesOn) {
    const fs::path data = file("data");
    // The folder has to exist before the stream opens. Otherwise nothing would be written, and the
    // run would start with no settings file instead of a damaged one.
    fs::create_directories(data);
    // Parentheses matter here: they give 3000 copies of one byte, where braces would make a string
    // of characters from the two values.
    std::ofstream(data / "settings.db", std::ios::binary) << std::string(3000, '\x42');
    const auto script = writeScript("s.txt", "wait 0.5\n");
    const RunResult result = run({"--headless", "--data", data.string(), "--script",
                                  script.string(), "--trace", file("t.jsonl").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    // The damaged file must be kept under a new name, and the trace must say so, while the exit
    // status stays 0.
    EXPECT_TRUE(fs::exists(data / "settings.db.corrupt-1"));
    EXPECT_NE(readAll(file("t.jsonl")).find("moved aside to settings.db.corrupt-1"),
              std::string::npos);
}

TEST_F(RunnerProcessTest, ScreenshotsArePngFilesThatRepeat) {
    // The script holds the picture's full path, so the result does not depend on the folder the
    // program runs in.
    const auto script =
        writeScript("shots.txt", "wait 1\nscreenshot " + file("a.png").string() + "\n");
    const RunResult first = run({"--headless", "--script", script.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string picture = readAll(file("a.png"));
    ASSERT_GT(picture.size(), 8u);
    // These are the eight bytes that open a PNG file. The check above asks for more than eight, so
    // a file with nothing but this signature fails.
    EXPECT_EQ(picture.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Removes the first picture so that the comparison below can't read it again if the second run
    // writes none.
    fs::remove(file("a.png"));
    ASSERT_EQ(run({"--headless", "--script", script.string()}).status, 0);
    EXPECT_EQ(readAll(file("a.png")), picture);
}

// The game notes the wall clock in "AdCounter" when the activity reports a closed ad (on the
// next frame), which lets the script read the clock.
TEST_F(RunnerProcessTest, TheWallClockRunsWithTheFramesAndClockLinesMoveIt) {
    // The start is 1000, and ten seconds of frames make it 1010. Adding 50 gives 1060, and setting
    // 5000 then waiting one second gives 5001. The extra single frames add a sixtieth of a second
    // each, too little to change the whole seconds stored.
    const auto script = writeScript("clock.txt",
                                    "clock 1000\n"  // before the launch
                                    "wait 10\n"
                                    "native fulladCloseAnroid\nframes 1\n"
                                    "expect setting AdCounter 1010\n"
                                    "clock +50\n"
                                    "native fulladCloseAnroid\nframes 1\n"
                                    "expect setting AdCounter 1060\n"
                                    "clock 5000\nwait 1\n"
                                    "native fulladCloseAnroid\nframes 1\n"
                                    "expect setting AdCounter 5001\n");
    const RunResult result =
        run({"--headless", "--script", script.string(), "--trace", file("t.jsonl").string()});
    EXPECT_EQ(result.status, 0) << result.err;
}

// A phone sends an app in the background no touches: a tap on Play sent then does nothing, and
// one sent after the foreground line plays as usual. The trace says once what it dropped.
TEST_F(RunnerProcessTest, TouchesAndKeysInTheBackgroundAreNotDelivered) {
    // The same tap is sent twice, and the second one leads to LoadingScreen. That shows the first
    // would have done so too had it been delivered, so staying on MainScreen is no accident of a
    // missed button.
    const auto script = writeScript("bg.txt",
                                    "wait 9\nexpect scene MainScreen\n"
                                    "background\n"
                                    "tap 467 602\nkey back\nad gameover dismiss\n"
                                    "wait 2\nforeground\nwait 1\n"
                                    "expect scene MainScreen\n"
                                    "tap 467 602\nwait 3.5\nexpect scene LoadingScreen\n");
    const RunResult result =
        run({"--headless", "--script", script.string(), "--trace", file("t.jsonl").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string trace = readAll(file("t.jsonl"));
    std::size_t notes = 0;
    // Counts the notes by searching on from one character past the last match. A tap and a key are
    // dropped in the same stay in the background, yet one note is expected.
    for (std::size_t at = trace.find("the app is in the background"); at != std::string::npos;
         at = trace.find("the app is in the background", at + 1))
        ++notes;
    EXPECT_EQ(notes, 1u) << trace;
    EXPECT_NE(trace.find(script.string() + ":4: the app is in the background"), std::string::npos);
}

TEST_F(RunnerProcessTest, AScriptFromStandardInputPlays) {
    // The first three bytes are a UTF-8 byte order mark, which must not become part of the word
    // "wait".
    std::ofstream(file("in.txt")) << "\xEF\xBB\xBFwait 0.1\nexpect setting isMusicOn true\n";
    // A shell is used for its input redirection. It changes to the test's folder first, so in.txt
    // and out.txt can be bare names, but the program's path must then hold from that folder. Both
    // paths are quoted against spaces.
    const int status = std::system(("cd " + RunnerProcess::shellQuoted(m_dir.string()) + " && " +
                                    RunnerProcess::shellQuoted(TIDYHOUSE_EXE) +
                                    " --headless --script - <in.txt >out.txt 2>&1")
                                       .c_str());
    EXPECT_EQ(status, 0) << readAll(file("out.txt"));
    // Music is on by default, as the first run showed, so expecting false has to fail.
    std::ofstream(file("in.txt")) << "wait 0.1\nexpect setting isMusicOn false\n";
    const int failed = std::system(("cd " + RunnerProcess::shellQuoted(m_dir.string()) + " && " +
                                    RunnerProcess::shellQuoted(TIDYHOUSE_EXE) +
                                    " --headless --script - <in.txt >out.txt 2>&1")
                                       .c_str());
    // The value from system is a wait status and not the exit code: on Linux an exit with 1 reads
    // as 256, so the macros take it apart.
    EXPECT_TRUE(WIFEXITED(failed) && WEXITSTATUS(failed) == 1) << failed;
    // A script read from standard input has no path, so messages call it stdin and keep its line
    // numbers.
    EXPECT_NE(readAll(file("out.txt")).find("stdin:2: expect setting isMusicOn false"),
              std::string::npos)
        << readAll(file("out.txt"));
}

// Ctrl-C or SIGTERM in the middle of a long script: the temporary data folder goes, and one
// line names where the script stopped.
TEST_F(RunnerProcessTest, ASignalEndsTheRunCleanly) {
    for (const int signal : {SIGINT, SIGTERM}) {
        // Each signal gets its own temporary folder. The loop below waits for the folder to fill,
        // so anything left from the first round would end the second wait too early.
        const fs::path temp = file("tmp" + std::to_string(signal));
        fs::create_directories(temp);
        // A day of play is 5,184,000 frames at 60 a second, so the script is still in its first
        // line when the signal comes.
        const auto script = writeScript("long.txt", "wait 86400\n");
        // Forks here instead of using run(), which returns only when the program has ended; this
        // test needs the process id while it is running.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set in the child alone, so the test's own temporary path is untouched. With no
            // --data given, the run makes its data folder in here, where the test can watch it.
            setenv("TMPDIR", temp.c_str(), 1);
            const int err = open(file("err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            // The argument list ends at a null pointer. The cast is needed because a variadic call
            // does not convert a bare null constant to a pointer.
            execl(TIDYHOUSE_EXE, TIDYHOUSE_EXE, "--headless", "--script", script.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when the program could not be started. _exit leaves at once, so the
            // copied test process neither goes on with the tests nor runs the parent's exit
            // handlers.
            _exit(127);
        }
        // The run catches both signals before it makes its data folder: once the folder is
        // there, a signal lands in the run however slow the machine is.
        int status = 0;
        bool ended = false;
        // Looks every 10 milliseconds. waitpid with WNOHANG returns 0 while the child runs and its
        // id once it has ended, so a run that dies early stops the loop instead of leaving it
        // waiting for a folder.
        while (!ended && fs::is_empty(temp)) {
            ended = waitpid(child, &status, WNOHANG) == child;
            if (!ended) usleep(10000);
        }
        // Leaves before the kill below: a child already waited for is gone, and its id may belong
        // to another process.
        ASSERT_FALSE(ended) << "the run ended before it made its data folder: "
                            << readAll(file("err.txt"));
        kill(child, signal);
        waitpid(child, &status, 0);
        // The run must catch the signal and exit by itself; one killed outright by the signal
        // would have had no chance to remove its folder.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        // Follows the shells' convention: 130 for SIGINT, which is 2, and 143 for SIGTERM, which
        // is 15.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        const std::string err = readAll(file("err.txt"));
        EXPECT_NE(err.find(script.string() + ":1: stopped by " +
                           (signal == SIGINT ? "SIGINT" : "SIGTERM") + "; the rest is not played"),
                  std::string::npos)
            << err;
        EXPECT_TRUE(fs::is_empty(temp)) << "the temporary data folder is left behind";
    }
}

// The playthroughs' check that every picture drawn has a table row: a run that draws one
// without a row names it.
TEST_F(RunnerProcessTest, PicturesWithoutATableRowAreNamed) {
    // A trace line as the program writes it. The picture's name is quoted inside a JSON string, so
    // its quotes carry a backslash, which needs escaping once more here.
    const std::string line =
        "{\"t\":0.000,\"f\":1,\"ev\":\"log\",\"text\":\"TextureCache: picture "
        "\\\"New_Thing.png\\\" "
        "missing, drawing a 64x64 box placeholder (no row in assets/pictures.tsv)\"}\n";
    // The same note without the part about a missing row: a placeholder was drawn, but the picture
    // is in the table, so it must not be named.
    const std::string rowed =
        "{\"t\":0.000,\"f\":1,\"ev\":\"log\",\"text\":\"TextureCache: picture "
        "\\\"V1_Background.png\\\" "
        "missing, drawing a 640x1136 box placeholder\"}\n";
    // The line without a row is given twice and its name is expected once, so repeats are merged.
    EXPECT_EQ(RunnerProcess::picturesWithoutRow(rowed + line + line),
              std::vector<std::string>{"New_Thing.png"});
    // The shell's own screens draw nothing without a row.
    const auto walk =
        writeScript("walk.txt", "wait 9\ntap 467 602\nwait 9\nexpect scene LevelScreen\n");
    // The walk must succeed first. A run that stopped early would leave a trace with few pictures,
    // and the empty list below would prove little.
    ASSERT_EQ(
        run({"--headless", "--script", walk.string(), "--trace", file("w.jsonl").string()}).status,
        0);
    EXPECT_EQ(RunnerProcess::picturesWithoutRow(readAll(file("w.jsonl"))),
              std::vector<std::string>{});
}

// Without a trace, standard error counts a scene's placeholder pictures in one line; --verbose
// (or the trace) has every one.
TEST_F(RunnerProcessTest, PlaceholderPicturesAreCountedOnceAScene) {
    const auto script = writeScript("p.txt", "wait 5\nexpect scene MainScreen\n");
    // Has neither a trace nor --verbose, which is the case where the notes are summed up on
    // standard error.
    const RunResult plain = run({"--headless", "--script", script.string()});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.err.find("tidyhouse: MainScreen: "), std::string::npos) << plain.err;
    // The number before this text is left open, so adding or finishing pictures does not break the
    // test.
    EXPECT_NE(plain.err.find(" pictures drawn as placeholders; --verbose lists them\n"),
              std::string::npos)
        << plain.err;
    EXPECT_EQ(plain.err.find("TextureCache: picture"), std::string::npos) << plain.err;
    // With --verbose the two outputs change places: single notes appear and the summary line is
    // gone, so a picture is not reported in both ways.
    const RunResult verbose = run({"--headless", "--script", script.string(), "--verbose"});
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("TextureCache: picture \"MS_Play.png\""), std::string::npos);
    EXPECT_EQ(verbose.err.find("drawn as placeholders"), std::string::npos);
}

// The usage must come on standard output with status 0, since it was asked for; the bad command
// lines above end with status 2. It must also start the output, with nothing logged before it.
TEST_F(RunnerProcessTest, HelpPrintsUsage) {
    const RunResult result = run({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("usage: tidyhouse", 0), 0u) << result.out;
    for (const char* option : {"--headless", "--script", "--trace", "--window", "--data",
                               "--resources", "--seed", "--clock", "--dump-settings"})
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
}

}  // namespace

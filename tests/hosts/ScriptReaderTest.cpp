/*
 * Checks how play scripts turn into commands: text goes through ScriptReader::parse, which either
 * returns the commands in file order or returns nothing and fills in an error string. Good lines
 * are checked by their fields, bad ones by the exact message with file name and line number, so
 * rewording a message means changing its case here. The wait and bad-line tables feed
 * parameterised tests, one test per row. readFile is covered separately, with paths it has to
 * refuse.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "hosts/play/ScriptReader.hpp"

namespace {

namespace fs = std::filesystem;

using hosts::CommandKind;
using hosts::ScriptReader;

// Parses a line that should hold exactly one command. It uses EXPECT and ADD_FAILURE because
// gtest's ASSERT macros work only in functions returning void; after a failure the caller gets a
// default command and its own checks go on.
hosts::ScriptCommand parseOne(const std::string& line) {
    std::string error;
    const auto script = ScriptReader::parse(line, "s.txt", error);
    EXPECT_TRUE(script) << line << " -> " << error;
    if (!script || script->commands.size() != 1) {
        ADD_FAILURE() << "expected one command from: " << line;
        return {};
    }
    return script->commands[0];
}

struct WaitCase {
    const char* line;
    std::int64_t frames;
};

// gtest finds this by argument-dependent lookup and shows the failing row as its script line
// instead of dumping the struct's bytes.
void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.line;
}

class WaitTest : public ::testing::TestWithParam<WaitCase> {};

// Time becomes frames at 60 a second, rounded up: 0.01 s is 0.6 of a frame and gives 1, 0.017 s is
// 1.02 and gives 2.
TEST_P(WaitTest, WaitsWholeFramesRoundedUp) {
    const auto command = parseOne(GetParam().line);
    EXPECT_EQ(command.kind, CommandKind::Frames);
    EXPECT_EQ(command.count, GetParam().frames) << GetParam().line;
}

// wait 0.1 must stay at 6: rounding up would make 7 of an excess left by inexact arithmetic. Zero
// stays zero, and the frames rows show that a count is taken as it is.
INSTANTIATE_TEST_SUITE_P(Seconds, WaitTest,
                         ::testing::Values(WaitCase{"wait 0", 0}, WaitCase{"wait 0.1", 6},
                                           WaitCase{"wait 0.5", 30}, WaitCase{"wait 1", 60},
                                           WaitCase{"wait 0.01", 1}, WaitCase{"wait 0.017", 2},
                                           WaitCase{"wait 2.5", 150}, WaitCase{"wait 1e1", 600},
                                           WaitCase{"frames 7", 7}, WaitCase{"frames 0", 0}));

// The text mixes in comments, a blank line, leading spaces, a tab and a CRLF ending, none of which
// may end up in a field. The indexes below follow the order of the command lines, so a line added
// in the middle shifts those after it.
TEST(ScriptReaderTest, ReadsEveryCommandWithItsFields) {
    const std::string text =
        "# comment line\n"
        "\n"
        "   set isOneTime bool true   # trailing comment\r\n"
        "set AdCounter int -5\n"
        "set AdScale\tfloat 0.91\n"
        "down 10.5 20 3\n"
        "tap 1 2\n"
        "moves 5 6 4\n"
        "path 0 0 100 50 10 2\n"
        "drag 1 2 3 4 5\n"
        "clock 1800000000\n"
        "clock +90\n"
        "java NetworkisConnected ()Z true\n"
        "java callShare ()V missing\n"
        "ad gameover available yes\n"
        "ad home received\n"
        "ad banner-height 100\n"
        "native ViewScale\n"
        "key back\n"
        "expect setting AdScale 0.91\n"
        "expect scene MainScreen\n"
        "screenshot out.png\n";
    std::string error;
    const auto script = ScriptReader::parse(text, "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands;
    // An ASSERT, since the indexing below would run past the end of a shorter list.
    ASSERT_EQ(c.size(), 20u);
    EXPECT_EQ(c[0].kind, CommandKind::Set);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].name, "isOneTime");
    EXPECT_EQ(c[0].setting.type, platform::SettingType::Bool);
    EXPECT_EQ(c[0].setting.intValue, 1);
    EXPECT_EQ(c[1].setting.intValue, -5);
    EXPECT_FLOAT_EQ(static_cast<float>(c[2].setting.floatValue), 0.91f);
    EXPECT_EQ(c[3].kind, CommandKind::Down);
    EXPECT_FLOAT_EQ(c[3].x1, 10.5f);
    EXPECT_EQ(c[3].touchId, 3);
    // This tap names no finger and gets finger 0.
    EXPECT_EQ(c[4].touchId, 0);
    EXPECT_EQ(c[5].count, 4);
    EXPECT_EQ(c[6].kind, CommandKind::Path);
    EXPECT_FLOAT_EQ(c[6].x2, 100);
    EXPECT_EQ(c[6].touchId, 2);
    EXPECT_EQ(c[7].kind, CommandKind::Drag);
    // A bare number sets the clock, while a leading plus moves it on by that many seconds.
    EXPECT_EQ(c[8].kind, CommandKind::ClockSet);
    EXPECT_EQ(c[8].seconds, 1800000000);
    EXPECT_EQ(c[9].kind, CommandKind::ClockAdvance);
    EXPECT_EQ(c[9].seconds, 90);
    EXPECT_EQ(c[10].signature, "()Z");
    EXPECT_EQ(c[10].answer, "true");
    EXPECT_EQ(c[11].answer, "missing");
    EXPECT_EQ(c[12].kind, CommandKind::AdAvailable);
    EXPECT_TRUE(c[12].flag);
    EXPECT_EQ(c[13].kind, CommandKind::AdCallback);
    EXPECT_EQ(c[13].answer, "received");
    EXPECT_EQ(c[14].kind, CommandKind::AdBannerHeight);
    EXPECT_EQ(c[14].count, 100);
    EXPECT_EQ(c[15].kind, CommandKind::Native);
    EXPECT_EQ(c[16].kind, CommandKind::KeyBack);
    EXPECT_EQ(c[17].kind, CommandKind::ExpectSetting);
    EXPECT_EQ(c[18].kind, CommandKind::ExpectScene);
    EXPECT_EQ(c[19].kind, CommandKind::Screenshot);
}

struct BadLine {
    const char* text;
    const char* message;  // the whole message
};

// PrintToString escapes the text, so rows with newlines or raw bytes stay readable in the test
// output.
void PrintTo(const BadLine& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.text));
}

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLineTest, NamesFileLineAndWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(ScriptReader::parse(GetParam().text, "play.txt", error));
    EXPECT_EQ(error, GetParam().message);
}

// Several rows sit just outside a limit: finger 10 when 9 is the last, 0 moves when 1 is the
// least. The frame limit matches the longest wait, 86400 s x 60 = 5184000. 1e39 fits a double but
// is beyond the largest float, about 3.4e38, and 3000000000 is beyond 2147483647. Unprintable
// bytes appear in the message as \x escapes.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    ::testing::Values(
        BadLine{"wait 1\njump 3", "play.txt:2: unknown command 'jump'"},
        BadLine{"wait", "play.txt:1: too few words; usage: wait SECONDS"},
        BadLine{"wait -1", "play.txt:1: '-1' is not a time to wait (seconds, 0 to 86400)"},
        BadLine{"wait nan", "play.txt:1: 'nan' is not a time to wait (seconds, 0 to 86400)"},
        BadLine{"wait 1 2", "play.txt:1: too many words; usage: wait SECONDS"},
        BadLine{"frames 1.5",
                "play.txt:1: '1.5' is not a frame count (a whole number 0 to 5184000)"},
        BadLine{"tap 1", "play.txt:1: too few words; usage: tap X Y"},
        BadLine{"tap x 2",
                "play.txt:1: 'x' is not a coordinate (a number within 100000 design units)"},
        BadLine{"down 1 2 10", "play.txt:1: '10' is not a finger id (a whole number 0 to 9)"},
        BadLine{"moves 1 2 0",
                "play.txt:1: '0' is not an event count (a whole number 1 to 100000)"},
        BadLine{"key home", "play.txt:1: the only key is back, not 'home'"},
        BadLine{"clock soon",
                "play.txt:1: 'soon' is not a clock in seconds (a whole number 0 to 1000000000000)"},
        BadLine{"java M ()Z maybe",
                "play.txt:1: a Java method answers true, false, void or is missing, not 'maybe'"},
        BadLine{"java M Z true", "play.txt:1: 'Z' is not a JNI signature such as ()Z or (I)V"},
        BadLine{"ad home available maybe", "play.txt:1: availability is yes or no, not 'maybe'"},
        BadLine{"ad home clicked",
                "play.txt:1: an ad callback is received, failed, present, dismiss or "
                "willdismiss, not 'clicked'"},
        BadLine{"set k string v", "play.txt:1: setting type is bool, int or float, not 'string'"},
        BadLine{"set k bool 1", "play.txt:1: a bool setting is true or false, not '1'"},
        BadLine{"set k int 3000000000",
                "play.txt:1: an int setting is a whole number that fits 32 bits, not "
                "'3000000000'"},
        BadLine{"set k float 1e39", "play.txt:1: a float setting is a finite number, not '1e39'"},
        BadLine{"expect setting k", "play.txt:1: too few words; usage: expect setting KEY VALUE"},
        BadLine{"expect setting k maybe",
                "play.txt:1: expected value is true, false or a number, not 'maybe'"},
        BadLine{"expect colour red",
                "play.txt:1: expect checks a setting or a scene, not 'colour'"},
        BadLine{"tap \x01\xff 2",
                "play.txt:1: '\\x01\\xff' is not a coordinate (a number within 100000 design "
                "units)"},
        BadLine{"set \"k\" bool true",
                "play.txt:1: '\"k\"' is not a setting key (printable, no quotes or backslashes)"}));

TEST(ScriptReaderTest, FilesThatAreNoScriptSayWhy) {
    const fs::path dir = fs::temp_directory_path() / ("script-files-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string big = (dir / "big.txt").string();
    std::ofstream(big) << "wait 1\n";
    fs::resize_file(big, ScriptReader::kMaxScriptBytes + 1);  // sparse: no time spent writing
    struct Case {
        std::string path;
        std::string error;
    };
    // /dev/zero never ends and has no useful size, so its row needs the limit to hold while
    // reading, not just against the size the file reports. big.txt is one byte over.
    const Case cases[] = {
        {"/nonexistent/dir/script.txt", "/nonexistent/dir/script.txt: no such file"},
        {dir.string(), dir.string() + ": is a folder, not a script"},
        {big, big + ": the script is larger than 16 MB"},
        {"/dev/zero", "/dev/zero: the script is larger than 16 MB"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptReader::readFile(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    fs::remove_all(dir);
}

TEST(ScriptReaderTest, AByteOrderMarkAtTheStartIsSkipped) {
    std::string error;
    // A hex escape takes in as many hex digits as follow it; w and t are not hex digits, so the
    // mark ends where it should. A script word starting with a to f would need a split literal.
    const auto script = ScriptReader::parse("\xEF\xBB\xBFwait 1\ntap 1 2\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 2u);
    EXPECT_EQ(script->commands[0].count, 60);
    // Anywhere else it is a bad word, as any other stray bytes are.
    EXPECT_FALSE(ScriptReader::parse("wait 1\n\xEF\xBB\xBFtap 1 2\n", "s.txt", error));
    // rfind at position 0 tests for a prefix; the quoted word after it is left open.
    EXPECT_EQ(error.rfind("s.txt:2: unknown command", 0), 0u) << error;
}

// A script without commands is a success with an empty list, not an error.
TEST(ScriptReaderTest, EmptyAndCommentOnlyScriptsParseToNothing) {
    for (const char* text : {"", "\n\n", "# only\n   # comments\r\n", "\t \r\n"}) {
        std::string error;
        const auto script = ScriptReader::parse(text, "s.txt", error);
        ASSERT_TRUE(script) << error;
        EXPECT_TRUE(script->commands.empty());
    }
}

}  // namespace
